// Prints a PDF's text as PDFium gives it (FPDFText_GetText over each whole page, the text Chrome
// and Edge copy from), pages separated by a form feed. Nothing is changed: PDFium's U+FFFE for a
// line-end hyphen and any U+200B stay in (copier_pdfium.py makes Chrome's copy of it).
// Usage: node pdfium_text.mjs EMBEDPDF_PDFIUM_DIR FILE.pdf
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";

const [dist, file] = process.argv.slice(2);
const { init } = await import(pathToFileURL(`${dist}/dist/index.js`).href);
const pdfium = await init({ wasmBinary: readFileSync(`${dist}/dist/pdfium.wasm`) });
pdfium.PDFiumExt_Init();  // the package's documentation: required before any other call
const heap = pdfium.pdfium;

const bytes = readFileSync(file);
const data = heap.wasmExports.malloc(bytes.length);
heap.HEAPU8.set(bytes, data);
const doc = pdfium.FPDF_LoadMemDocument(data, bytes.length, "");
if (!doc) {
  process.stderr.write(`pdfium_text: cannot open ${file} (error ${pdfium.FPDF_GetLastError()})\n`);
  process.exit(1);
}
const out = [];
for (let n = 0; n < pdfium.FPDF_GetPageCount(doc); n++) {
  const page = pdfium.FPDF_LoadPage(doc, n);
  const textPage = pdfium.FPDFText_LoadPage(page);
  const count = pdfium.FPDFText_CountChars(textPage);
  // UTF-16 code units, one a character, and the terminating NUL.
  const buffer = heap.wasmExports.malloc((count + 1) * 2);
  const written = pdfium.FPDFText_GetText(textPage, 0, count, buffer);
  out.push(written > 0 ? heap.UTF16ToString(buffer, (written - 1) * 2) : "");
  heap.wasmExports.free(buffer);
  pdfium.FPDFText_ClosePage(textPage);
  pdfium.FPDF_ClosePage(page);
}
pdfium.FPDF_CloseDocument(doc);
heap.wasmExports.free(data);
process.stdout.write(out.join("\f"));
