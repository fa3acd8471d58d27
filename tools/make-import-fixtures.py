#!/usr/bin/env python3
"""Writes the text-import fixtures into tests/fixtures/import.

Every good fixture holds the same three lines (Arabic with Latin words, digits and tabs);
the damaged ones are cut or corrupted copies. The output is committed; run this again only to
change the fixtures. The .doc is a real Word 97 file, converted from the RTF fixture by
LibreOffice (`soffice --headless --convert-to "doc:MS Word 97"`, Debian package
libreoffice-writer-nogui, not needed otherwise) when `soffice` is on the PATH; without it the
committed .doc is kept. The tests copy the three lines; change them together.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "fixtures", "import")

LINES = [
    "هذا نص عربي قصير مع كلمات Arabic Kalvo\tورقم 2026 في السطر الأول",
    "السطر الثاني فيه 123 و 4567 مع Latin words وعلامة تبويب\tهنا",
    "والسطر الثالث ينتهي بكلمة end",
]
TEXT = "\n".join(LINES) + "\n"


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def rtf_escape_unicode(line):
    out = []
    for ch in line:
        code = ord(ch)
        if ch == "\t":
            out.append("\\tab ")
        elif code < 128:
            out.append(ch)
        else:
            signed = code - 65536 if code > 32767 else code
            out.append("\\u%d?" % signed)
    return "".join(out)


def rtf_escape_cp1256(line):
    out = []
    for ch in line:
        if ch == "\t":
            out.append("\\tab ")
        elif ord(ch) < 128:
            out.append(ch)
        else:
            out.extend("\\'%02x" % b for b in ch.encode("cp1256"))
    return "".join(out)


RTF_HEAD = (
    "{\\rtf1\\ansi\\ansicpg1256\\deff0"
    "{\\fonttbl{\\f0\\fnil\\fcharset178 Arial;}{\\f1\\fswiss Helvetica;}}"
    "{\\colortbl;\\red0\\green0\\blue0;}"
    "{\\stylesheet{\\s0 Normal;}}"
    "{\\*\\generator hand written;}"
    "{\\info{\\title Import fixture}}\n"
    "\\pard\\rtlpar\\f0\\fs24 "
)


def rtf_unicode(header=""):
    body = "\\par\n".join(rtf_escape_unicode(line) for line in LINES)
    # A picture group and a page header are left out of the text.
    extra = "{\\header\\pard %s\\par}" % header if header else "{\\pict\\pngblip 89504e47}"
    return (RTF_HEAD + extra + body + "\\par\n}").encode("ascii")


def rtf_cp1256():
    first, *rest = (rtf_escape_cp1256(line) for line in LINES)
    # \line and \par both end a line; an italic group is plain text too.
    body = first + "\\line\n" + "\\par\n".join("{\\i %s}" % line for line in rest)
    return (RTF_HEAD + body + "\\par\n}").encode("ascii")


W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"


def docx_run(text):
    parts = text.split("\t")
    xml = []
    for i, piece in enumerate(parts):
        if i:
            xml.append("<w:tab/>")
        if piece:
            xml.append('<w:t xml:space="preserve">%s</w:t>' % piece)
    return "<w:r>%s</w:r>" % "".join(xml)


def docx_bytes(method=zipfile.ZIP_DEFLATED, document=None):
    paragraphs = "".join("<w:p><w:pPr><w:bidi/></w:pPr>%s</w:p>" % docx_run(line)
                         for line in LINES)
    if document is None:
        document = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                    '<w:document xmlns:w="%s"><w:body>%s<w:sectPr/></w:body></w:document>'
                    % (W, paragraphs))
    content_types = (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/word/document.xml" ContentType="application/'
        'vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>')
    rels = (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
        'relationships/officeDocument" Target="word/document.xml"/></Relationships>')
    path = os.path.join(tempfile.mkdtemp(), "t.docx")
    with zipfile.ZipFile(path, "w", method) as z:
        for name, data in (("[Content_Types].xml", content_types), ("_rels/.rels", rels),
                           ("word/document.xml", document)):
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = method
            z.writestr(info, data)
    with open(path, "rb") as f:
        return f.read()


def make_doc():
    soffice = shutil.which("soffice")
    if not soffice:
        print("soffice not found: keeping the committed text.doc", file=sys.stderr)
        return
    work = tempfile.mkdtemp()
    # antiword reads no Word stream smaller than 4096 bytes, so the source carries a page
    # header (which antiword leaves out of its text) long enough to pass that size.
    source = os.path.join(work, "text.rtf")
    with open(source, "wb") as f:
        f.write(rtf_unicode(header=("x" * 3000)))
    subprocess.run([soffice, "--headless", "-env:UserInstallation=file://" + work + "/profile",
                    "--convert-to", "doc:MS Word 97", "--outdir", work, source], check=True)
    shutil.copyfile(os.path.join(work, "text.doc"), os.path.join(OUT, "text.doc"))


def main():
    os.makedirs(OUT, exist_ok=True)
    write("text-utf8.txt", TEXT.encode("utf-8"))
    write("text-utf8-bom.txt", b"\xef\xbb\xbf" + TEXT.encode("utf-8"))
    write("text-utf16le-bom.txt", b"\xff\xfe" + TEXT.encode("utf-16-le"))
    # Windows files end their lines with CR LF; the reader gives line feeds.
    write("text-cp1256.csv", TEXT.replace("\n", "\r\n").encode("cp1256"))
    write("text-unicode.rtf", rtf_unicode())
    write("text-cp1256.rtf", rtf_cp1256())
    docx = docx_bytes()
    write("text.docx", docx)
    write("text-stored.docx", docx_bytes(method=zipfile.ZIP_STORED))
    make_doc()

    # Damaged and empty inputs.
    write("empty.txt", b"")
    write("binary.txt", bytes(range(256)) * 4)
    cut = rtf_unicode()
    write("cut-off.rtf", cut[: len(cut) // 2])
    write("cut-off.docx", docx[: len(docx) // 2])
    corrupt = bytearray(docx)
    start = docx.find(b"word/document.xml") + len("word/document.xml")
    for i in range(start + 40, start + 80):  # inside the deflated document
        corrupt[i] ^= 0x5A
    write("corrupt.docx", bytes(corrupt))
    write("not-word.doc", b"This is not a Word 97 file.\n" * 20)
    # A Word 97 signature over garbage: the converter itself has to refuse it.
    write("corrupt.doc", b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + bytes(range(256)) * 8)
    # Two megabytes of spaces that deflate to a few kilobytes, for the size cap.
    spaces = ('<?xml version="1.0"?><w:document xmlns:w="%s"><w:body><w:p><w:r><w:t>%s'
              '</w:t></w:r></w:p></w:body></w:document>' % (W, " " * (2 * 1024 * 1024)))
    write("large.docx", docx_bytes(document=spaces))


if __name__ == "__main__":
    main()
