# Builds one symbol font from the glyph table with FontForge:
#   fontforge -lang=py -script BuildSymbolFont.py <symbols.tsv> <DejaVu folder> <family> <out.ttf>
# Every glyph of the table is copied from its DejaVu Sans face (whose licence allows renamed
# derivatives), scaled to fill a square cell with a small margin and centred, and mapped to the
# Unicode character that its single-byte (Windows-1252) character code stands for.
import sys

import fontforge
import psMat

table_path, source_folder, family, out_path = sys.argv[1:5]

EM = 2048
ASCENT = 1638
DESCENT = EM - ASCENT
MARGIN = 164          # 8 % of the cell on every side
BOX = EM - 2 * MARGIN


def cp1252_to_unicode(code):
    if code == 0xAD:
        return 0x2010  # the soft hyphen is drawn as a visible hyphen, as the old text output did
    try:
        return ord(bytes([code]).decode("cp1252"))
    except UnicodeDecodeError:
        return code   # undefined in the code page: the C1 control code point, as the program maps it


rows = []
with open(table_path, encoding="utf-8") as f:
    for line in f:
        if line.startswith("#") or not line.strip():
            continue
        glyph_code, char_code, source, face, _name = line.rstrip("\n").split("\t")
        rows.append((int(glyph_code), int(char_code), int(source[2:], 16), face))
if [r[0] for r in rows] != list(range(175)) or any(r[1] != r[0] + 33 for r in rows):
    sys.exit("the glyph table must list glyph codes 0 to 174 with characters 33 to 207")
if len({(r[2], r[3]) for r in rows}) != len(rows):
    sys.exit("the glyph table uses a source glyph twice")

font = fontforge.font()
font.encoding = "UnicodeFull"
font.em = EM
font.ascent = ASCENT
font.descent = DESCENT
font.familyname = family
font.fullname = family
font.fontname = family.replace(" ", "")
font.weight = "Regular"
font.copyright = ("Glyphs from DejaVu Sans: Copyright (c) 2003 by Bitstream, Inc. (Bitstream Vera), "
                  "DejaVu changes are in public domain. Renamed derivative.")
for attr, value in (("os2_winascent", ASCENT), ("os2_windescent", DESCENT),
                    ("os2_typoascent", ASCENT), ("os2_typodescent", -DESCENT), ("os2_typolinegap", 0),
                    ("hhea_ascent", ASCENT), ("hhea_descent", -DESCENT), ("hhea_linegap", 0)):
    setattr(font, attr, value)
for attr in ("os2_winascent_add", "os2_windescent_add", "os2_typoascent_add", "os2_typodescent_add",
             "hhea_ascent_add", "hhea_descent_add"):
    setattr(font, attr, False)

space = font.createChar(32, "space")
space.width = EM

sources = {}
centre_x = EM / 2
centre_y = (ASCENT - MARGIN + (-DESCENT + MARGIN)) / 2
for glyph_code, char_code, source, face in rows:
    if face not in sources:
        sources[face] = fontforge.open(source_folder + "/" + face)
    src_glyph = sources[face][source]
    src_glyph.unlinkRef()
    glyph = font.createChar(cp1252_to_unicode(char_code), "gm%03d" % glyph_code)
    glyph.foreground = src_glyph.foreground
    xmin, ymin, xmax, ymax = glyph.boundingBox()
    w, h = max(xmax - xmin, 1), max(ymax - ymin, 1)
    scale = min(BOX / w, BOX / h)
    glyph.transform(psMat.translate(-(xmin + xmax) / 2, -(ymin + ymax) / 2))
    glyph.transform(psMat.scale(scale))
    glyph.transform(psMat.translate(centre_x, centre_y))
    glyph.round()
    glyph.width = EM

font.generate(out_path, flags=("opentype", "omit-instructions"))
