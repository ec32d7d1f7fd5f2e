# The clipboard text of the one-click benchmarks; source it.

# make_prose BYTES: Chinese prose of about BYTES, one short line after another with LF ends, as a
# PDF viewer copies it.
make_prose() {
    local bytes=$1 line="这是从扫描书中复制出来的一行文字，每一行的末尾都有一个硬换行。"
    local count=$((bytes / (${#line} * 3 + 1) + 1))
    awk -v line="$line" -v count="$count" 'BEGIN { for (i = 0; i < count; i++) print line }'
}
