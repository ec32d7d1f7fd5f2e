// Prints a PDF's text as pdf.js's text layer gives it to a selection: each item's string, a
// line end after an item that ends its line, a form feed between pages.
// Usage: node pdfjs_text.mjs PDFJS_DIST_DIR FILE.pdf
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";

const [dist, file] = process.argv.slice(2);
const pdfjs = await import(pathToFileURL(`${dist}/legacy/build/pdf.mjs`).href);
const doc = await pdfjs.getDocument({
  data: new Uint8Array(readFileSync(file)),
  cMapUrl: `${dist}/cmaps/`,
  cMapPacked: true,
  standardFontDataUrl: `${dist}/standard_fonts/`,
  verbosity: 0,
}).promise;
const out = [];
for (let n = 1; n <= doc.numPages; n++) {
  const page = await doc.getPage(n);
  const content = await page.getTextContent();
  let text = "";
  for (const item of content.items) {
    if (!("str" in item)) continue;
    text += item.str;
    if (item.hasEOL) text += "\n";
  }
  out.push(text);
  page.cleanup();
}
process.stdout.write(out.join("\n\f"));
