#!/usr/bin/env python3
"""Build data/word.tsv, the character table of the reference database.

Reads the Unihan files (bz2 compressed, as shipped by Debian's unicode-data
package) and data/word-overrides.tsv, writes data/word.tsv and prints a short
summary.  Exits non-zero when a golden stroke count does not hold or when the
overrides file is malformed.

    python3 tools/mkdb/gen_word.py [--unihan DIR] [--out FILE] [--overrides FILE]

Standard library only; the output is deterministic for a given Unihan.
"""

import argparse
import bz2
import os
import re
import sys
import unicodedata
from collections import Counter

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

UNIHAN_FILES = ("Readings", "Variants", "RadicalStrokeCounts", "OtherMappings",
                "IRGSources", "DictionaryLikeData")
UNIHAN_FIELDS = {"kMandarin", "kHanyuPinyin", "kXHC1983", "kTGHZ2013",
                 "kTraditionalVariant", "kSimplifiedVariant", "kRSKangXi",
                 "kRSUnicode", "kBigFive", "kTGH", "kTotalStrokes", "kFrequency"}

# Stroke count of each of the 214 Kangxi radicals, as (last radical, strokes).
RADICAL_STROKE_RANGES = ((6, 1), (29, 2), (60, 3), (94, 4), (117, 5), (146, 6),
                         (166, 7), (175, 8), (186, 9), (194, 10), (200, 11),
                         (204, 12), (208, 13), (210, 14), (211, 15), (213, 16),
                         (214, 17))

RADICAL_OLD_MAN = 125   # 老: the 耂 form is counted as written, never as 老

# Numerals count by their value.
NUMERALS = {"一": 1, "二": 2, "三": 3, "四": 4, "五": 5,
            "六": 6, "七": 7, "八": 8, "九": 9, "十": 10}

# Element of a Kangxi radical (rule 1 of the element choice).
RADICAL_ELEMENT = {
    85: "水", 15: "水", 173: "水",                  # 水/氵, 冫, 雨
    75: "木", 140: "木", 118: "木", 115: "木",       # 木, 艸/艹, 竹, 禾
    86: "火", 72: "火",                             # 火/灬, 日
    32: "土", 46: "土", 112: "土", 102: "土",        # 土, 山, 石, 田
    167: "金",                                      # 金/钅
}

# Element of a reading's initial (the 五音 rule).  Zero initial, including
# readings written with y or w, gives 土.
INITIAL_ELEMENT = (
    (("zh", "ch", "sh"), "金"),
    (("b", "p", "m", "f"), "水"),
    (("d", "t", "n", "l"), "火"),
    (("g", "k", "h"), "木"),
    (("j", "q", "x", "z", "c", "s", "r"), "金"),
)
ELEMENTS = ("金", "木", "水", "火", "土")

# The most common surnames (single characters), roughly by frequency and then
# in the order of the traditional surname primer.  Characters missing from the
# standard list are appended to the table.
COMMON_SURNAMES = (
    "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董"
    "袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付傅方白邹"
    "孟熊秦邱江尹薛闫阎段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴莫孔向汤常温康"
    "施文牛樊葛邢安齐易乔伍庞颜倪庄聂章鲁岳翟殷詹申欧耿关兰焦俞左柳甘祝包宁"
    "尚符舒阮柯纪梅童凌毕单季裴霍涂成苗谷盛曲翁冉骆蓝路游辛靳管柴蒙鲍华喻祁"
    "蒲房滕屈饶解牟艾尤阳时穆农司卓古吉缪简车项连芦麦褚娄窦戚岑景党宫费卜冷"
    "晏席卫米柏宗瞿桂全佟应臧闵苟邬边卞姬师和仇栾隋商刁沙荣巫寇桑郎甄丛仲虞"
    "敖巩明佘池查麻苑迟邝官封谈匡鞠惠荆乐冀郁胥南班储原栗燕楚鄢劳谌奚皮粟冼"
    "蔺楼盘满闻位厉伊仝区郜海阚花权强帅屠豆朴盖练廉禹井祖漆巴丰支卿国狄平计"
    "索宣晋相初门云容敬来扈晁芮都普阙浦戈伏鹿薄邸雍辜羊阿乌母裘亓修邰赫杭况"
    "那宿鲜印逯隆茹诸战慕危玉银亢嵇公哈湛宾戎勾茅利於呼居揭干但尉冶斯元束檀"
    "衣信展阴昝智幸奉植衡富尧闭由"
    "褚水章昌凤酆萧贝经贲洪钮滑荀家羿汲邴糜松弓牧隗山蓬郗仰秋暴钭韶蓟从鄂"
    "籍赖能苍双莘贡逄扶堵宰郦却璩寿通郏别充习宦鱼慎庾终暨步弘广禄东殳沃蔚"
    "越夔融厍訾空毋乜养须巢蒯后红竺益桓"
    "代綦庹旷巨保雒蹇禤眭"
)

# Common compound surnames; every character of these must be in the table.
COMPOUND_SURNAMES = (
    "欧阳 司马 诸葛 上官 东方 皇甫 尉迟 公孙 慕容 长孙 宇文 司徒 夏侯 轩辕 "
    "令狐 钟离 澹台 公冶 太史 申屠 端木 濮阳 宗政 单于 万俟 闻人 赫连 公羊 "
    "淳于 太叔 仲孙 鲜于 闾丘 司空 亓官 司寇 子车 颛孙 巫马 公西 漆雕 乐正 "
    "壤驷 公良 拓跋 夹谷 宰父 谷梁 段干 百里 东郭 南门 呼延 羊舌 微生 梁丘 "
    "左丘 东门 西门 南宫 第五"
).split()

# Counts used in name numerology; the generated table must agree with all.
GOLDEN = (
    "张11 王4 李7 刘15 陈16 杨13 黄12 赵14 吴7 周8 徐10 孙10 马10 朱6 胡11 "
    "何7 高10 林8 梁11 谢17 宋7 唐10 许11 韩17 冯12 邓19 曹11 彭12 曾12 田5 "
    "袁10 于3 余7 杜7 叶15 程12 吕7 丁2 任6 沈8 姚9 姜9 崔11 汪8 金8 石5 夏10 "
    "韦9 方4 白5 孟8 熊14 秦10 江7 尹4 段9 雷13 侯9 史5 黎15 贺12 毛4 邵12 "
    "武8 孔4 向6 伟11 芳10 娜10 敏11 磊15 军9 洋10 勇9 杰12 娟10 明8 超12 "
    "秀7 霞17 平5 刚10 桂10 学16 亮9 公4 冶7 三3 五5 六6 八8 晨11 宇6 轩10 "
    "子3 梓11 欣8 怡9 雨8 博12 文4 建9 国11 海11 红9 玉5 英11 佳8 嘉14 俊9 "
    "婷12 雪11 "
    "诸16 葛15 亮9 欧15 阳17 娜10 范11 云12 钟17 酒10 巡7 肖9 朗11 期12 "
    "风9 水4 罗20 郑19 苏22"
)

OVERRIDE_FIELDS = ("bh", "fanti", "yongtu", "pinyin", "zhenpinyin")


class DataError(Exception):
    pass


def radical_strokes(radical):
    for last, strokes in RADICAL_STROKE_RANGES:
        if radical <= last:
            return strokes
    raise DataError("no Kangxi radical %d" % radical)


def parse_rs(value):
    """'85.4' or "187'.0" -> (radical, residual, simplified radical mark)."""
    m = re.fullmatch(r"(\d+)('*)\.(-?\d+)", value)
    if not m:
        raise DataError("bad radical-stroke value %r" % value)
    return int(m.group(1)), int(m.group(3)), bool(m.group(2))


def chars_of(value):
    return [chr(int(u[2:], 16)) for u in value.split()] if value else []


def load_unihan(directory):
    data = {}
    for name in UNIHAN_FILES:
        path = os.path.join(directory, "Unihan_%s.txt.bz2" % name)
        if not os.path.exists(path):
            path = path[:-4]
        opener = bz2.open if path.endswith(".bz2") else open
        with opener(path, "rt", encoding="utf-8") as fh:
            for line in fh:
                if line.startswith("#") or not line.strip():
                    continue
                cp, field, value = line.rstrip("\n").split("\t", 2)
                if field in UNIHAN_FIELDS:
                    data.setdefault(chr(int(cp[2:], 16)), {})[field] = value
    if not data:
        raise DataError("no Unihan data in %s" % directory)
    return data


def plain_pinyin(marked):
    """'lǜ' -> 'lv', 'zhāng' -> 'zhang'."""
    out = []
    for ch in unicodedata.normalize("NFD", marked.lower()):
        if ch == "\u0308":                  # diaeresis: ü is written v
            if out and out[-1] == "u":
                out[-1] = "v"
        elif not unicodedata.combining(ch):
            out.append(ch)
    return "".join(out)


def reading_element(plain):
    if plain[:1] in ("y", "w", "a", "o", "e", ""):
        return "土"
    for initials, element in INITIAL_ELEMENT:
        if plain.startswith(initials):
            return element
    return "土"


class Builder:
    def __init__(self, unihan):
        self.u = unihan
        self.trad_of_simp = {}
        for ch in sorted(unihan):
            for simp in chars_of(unihan[ch].get("kSimplifiedVariant")):
                if simp != ch:
                    self.trad_of_simp.setdefault(simp, []).append(ch)

    def field(self, ch, name):
        return self.u.get(ch, {}).get(name)

    def in_big5(self, ch):
        return self.field(ch, "kBigFive") is not None

    def traditional(self, ch):
        cands = chars_of(self.field(ch, "kTraditionalVariant"))
        cands += self.trad_of_simp.get(ch, [])
        cands = list(dict.fromkeys(cands))
        if not cands:
            return ch
        if ch in cands and self.in_big5(ch):
            return ch                   # a standing traditional character
        cands = [c for c in cands if c != ch] or [ch]
        # Prefer a Big5 character, then the more frequent one in traditional
        # text (kFrequency 1 is the most frequent), then the first listed:
        # 当 gives 當, not 噹.
        def rank(i):
            c = cands[i]
            return (not self.in_big5(c), int(self.field(c, "kFrequency") or 9), i)
        return cands[min(range(len(cands)), key=rank)]

    def strokes(self, trad):
        """Kangxi stroke count of a traditional form -> (count, how)."""
        if trad in NUMERALS:
            return NUMERALS[trad], "numeral"
        how = "kangxi"
        value = self.field(trad, "kRSKangXi")
        if value is None:
            value = self.field(trad, "kRSUnicode")
            how = "unicode"
        if value is None:
            raise DataError("no radical-stroke data for %s" % trad)
        radical, residual, _ = parse_rs(value.split()[0])
        total = self.field(trad, "kTotalStrokes")
        written = int(total.split()[0]) if total else 0
        if radical == RADICAL_OLD_MAN and trad != "老":
            if not written:
                raise DataError("no total strokes for %s" % trad)
            return written, how + "-old"
        count = radical_strokes(radical) + residual
        if residual > 0 and count < written:
            # The radical is written in a form longer than its own (氺 in 泰,
            # 求) or the residual counts a component short (正 in 政, 整; 此
            # in 柴, 紫): never count fewer strokes than the form has.
            return written, how + "-written"
        return count, how

    def element_radical(self, ch, trad):
        for c, name in ((ch, "kRSKangXi"), (trad, "kRSKangXi"),
                        (ch, "kRSUnicode"), (trad, "kRSUnicode")):
            value = self.field(c, name)
            if value:
                return parse_rs(value.split()[0])[0]
        return None

    def reading(self, ch):
        """Tone-marked reading -> (reading, how)."""
        mandarin = (self.field(ch, "kMandarin") or "").split()
        listed = []
        for item in (self.field(ch, "kTGHZ2013") or "").split():
            listed += item.split(":", 1)[1].split(",")
        if mandarin and (not listed or mandarin[0] in listed):
            return mandarin[0], "mandarin"
        if listed:
            return listed[0], "standard-list"
        for name in ("kHanyuPinyin", "kXHC1983"):
            value = self.field(ch, name)
            if value:
                return value.split()[0].split(":", 1)[1].split(",")[0], name
        raise DataError("no reading for %s" % ch)


def read_overrides(path):
    overrides = {}
    with open(path, encoding="utf-8") as fh:
        for lineno, line in enumerate(fh, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            where = "%s:%d" % (path, lineno)
            if len(parts) != 4 or not parts[3].startswith("# ") or len(parts[3]) < 4:
                raise DataError("%s: want zi<TAB>field<TAB>value<TAB># why" % where)
            zi, field, value, _ = parts
            if len(zi) != 1 or field not in OVERRIDE_FIELDS or not value:
                raise DataError("%s: bad character, field or value" % where)
            if field == "bh" and not (value.isdigit() and 0 < int(value) < 70):
                raise DataError("%s: bh must be a stroke count" % where)
            if field == "yongtu" and value not in ELEMENTS:
                raise DataError("%s: yongtu must be one of %s" % (where, " ".join(ELEMENTS)))
            if (zi, field) in overrides:
                raise DataError("%s: %s %s given twice" % (where, zi, field))
            overrides[(zi, field)] = value
    for (zi, field) in overrides:
        if field == "pinyin" and (zi, "zhenpinyin") not in overrides:
            raise DataError("%s: pinyin of %s overridden without zhenpinyin" % (path, zi))
        if field == "zhenpinyin" and (zi, "pinyin") not in overrides:
            raise DataError("%s: zhenpinyin of %s overridden without pinyin" % (path, zi))
    return overrides


def standard_list(unihan):
    rows = []
    for ch, fields in unihan.items():
        if "kTGH" in fields:
            year, number = fields["kTGH"].split()[0].split(":")
            rows.append((int(number), ch))
    rows.sort()
    if [n for n, _ in rows] != list(range(1, len(rows) + 1)):
        raise DataError("standard list numbers are not 1..%d" % len(rows))
    return [ch for _, ch in rows]


def build(unihan, overrides):
    b = Builder(unihan)
    chars = standard_list(unihan)
    n_standard = len(chars)
    known = set(chars)
    wanted = list(COMMON_SURNAMES) + [c for s in COMPOUND_SURNAMES for c in s]
    for ch in wanted:
        if ch not in known:
            if ch not in unihan:
                raise DataError("surname character %s not in Unihan" % ch)
            chars.append(ch)
            known.add(ch)

    stats = Counter()
    unused = set(overrides)
    rows = []
    for idx, ch in enumerate(chars, 1):
        standard = idx <= n_standard

        def override(field, rule_value, convert=str):
            """Apply an override line, if any; count it for standard rows."""
            if (ch, field) not in overrides:
                return rule_value
            unused.discard((ch, field))
            value = convert(overrides[(ch, field)])
            if standard:
                stats["ovr-" + field] += 1
                stats["ovr-%s-changed" % field] += value != rule_value
            return value

        marked, how_read = b.reading(ch)
        stats["pinyin-" + how_read] += 1
        row = {"id": idx, "zi": ch}
        row["zhenpinyin"] = override("zhenpinyin", marked)
        row["pinyin"] = override("pinyin", plain_pinyin(marked))

        rule_fanti = b.traditional(ch)
        rule_bh, how = b.strokes(rule_fanti)
        stats["bh-" + how] += 1
        row["fanti"] = override("fanti", rule_fanti)
        bh = rule_bh if row["fanti"] == rule_fanti else b.strokes(row["fanti"])[0]
        row["bh"] = override("bh", bh, int)
        if standard and ((ch, "fanti") in overrides or (ch, "bh") in overrides):
            stats["bh-by-override"] += 1
            stats["bh-by-override-changed"] += row["bh"] != rule_bh

        radical = b.element_radical(ch, row["fanti"])
        element = RADICAL_ELEMENT.get(radical)
        stats["yongtu-radical" if element else "yongtu-initial"] += 1
        row["yongtu"] = override("yongtu", element or reading_element(row["pinyin"]))
        rows.append(row)
    if unused:
        raise DataError("overrides for characters not in the table: %s"
                        % " ".join(sorted("%s/%s" % k for k in unused)))
    return rows, n_standard, stats


def check_golden(rows):
    by_zi = {r["zi"]: r for r in rows}
    failures = []
    for item in GOLDEN.split():
        zi, want = item[0], int(item[1:])
        got = by_zi[zi]["bh"] if zi in by_zi else None
        if got != want:
            failures.append("%s: want %d, got %s" % (zi, want, got))
    for name in COMPOUND_SURNAMES:
        for zi in name:
            if zi not in by_zi:
                failures.append("%s of %s missing" % (zi, name))
    return failures


HEADER = """\
# word: character table of the reference database, one row per character.
# Generated by `python3 tools/mkdb/gen_word.py` from Unihan and data/word-overrides.tsv; do not edit by hand.
# Rows 1..{n_standard}: the general standard character list in its own order; then common surname characters outside it.
# Columns: id, zi (character), bh (Kangxi stroke count of the traditional form, as used for name numbers),
#   pinyin (plain, v for u-umlaut, no tone), zhenpinyin (with tone marks), fanti (traditional form), yongtu (element).
# Element: a water/wood/fire/earth/metal radical decides (水氵冫雨 水, 木艹竹禾 木, 火灬日 火, 土山石田 土, 金钅 金);
#   otherwise the initial: b p m f 水, d t n l 火, g k h 木, j q x z c s zh ch sh r 金, none (a o e y w) 土.
id\tzi\tbh\tpinyin\tzhenpinyin\tfanti\tyongtu
"""


def write_table(path, rows, n_standard):
    lines = [HEADER.format(n_standard=n_standard)]
    for r in rows:
        lines.append("%d\t%s\t%d\t%s\t%s\t%s\t%s\n" % (
            r["id"], r["zi"], r["bh"], r["pinyin"], r["zhenpinyin"],
            r["fanti"], r["yongtu"]))
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as fh:
        fh.write("".join(lines))
    os.replace(tmp, path)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--unihan", default="/usr/share/unicode",
                    help="directory with Unihan_*.txt.bz2 (default %(default)s)")
    ap.add_argument("--overrides", default=os.path.join(REPO, "data", "word-overrides.tsv"))
    ap.add_argument("--out", default=os.path.join(REPO, "data", "word.tsv"))
    args = ap.parse_args(argv)
    try:
        unihan = load_unihan(args.unihan)
        overrides = read_overrides(args.overrides)
        rows, n_standard, st = build(unihan, overrides)
    except (DataError, OSError) as exc:
        print("gen_word: %s" % exc, file=sys.stderr)
        return 2
    failures = check_golden(rows)
    if failures:
        for f in failures:
            print("gen_word: golden check failed: %s" % f, file=sys.stderr)
        return 1
    write_table(args.out, rows, n_standard)

    from_rule = n_standard - st["bh-by-override"]
    print("wrote %s: %d rows (%d standard list, %d extra surname characters)"
          % (os.path.relpath(args.out), len(rows), n_standard, len(rows) - n_standard))
    print("stroke counts of the %d standard rows: %d by rule, %d by override (%d differ from the rule)"
          % (n_standard, from_rule, st["bh-by-override"], st["bh-by-override-changed"]))
    fallback = sum(v for k, v in st.items() if k.startswith("bh-unicode"))
    written = st["bh-kangxi-written"] + st["bh-unicode-written"]
    print("  rule detail over all rows: %d from kRSKangXi, %d from the kRSUnicode fallback, "
          "%d numerals; %d raised to the written count, %d under 耂 counted as written"
          % (len(rows) - fallback - st["bh-numeral"], fallback, st["bh-numeral"], written,
             st["bh-kangxi-old"] + st["bh-unicode-old"]))
    print("elements of the %d standard rows: %d by rule, %d by override (%d differ from the rule)"
          % (n_standard, n_standard - st["ovr-yongtu"], st["ovr-yongtu"], st["ovr-yongtu-changed"]))
    print("  rule detail over all rows: %d by radical, %d by initial"
          % (st["yongtu-radical"], st["yongtu-initial"]))
    print("readings: %d first kMandarin, %d from the standard list (kMandarin missing or not listed there), "
          "%d other; %d overridden"
          % (st["pinyin-mandarin"], st["pinyin-standard-list"],
             st["pinyin-kHanyuPinyin"] + st["pinyin-kXHC1983"], st["ovr-pinyin"]))
    print("golden list: %d counts checked, all hold" % len(GOLDEN.split()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
