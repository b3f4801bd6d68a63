#!/usr/bin/env python3
"""Build data/word.tsv, the character table of the reference database.

Reads the Unihan files (bz2 compressed, as shipped by Debian's unicode-data
package), OpenCC's simplified-to-traditional character table (Debian's
opencc packages) and data/word-overrides.tsv, writes data/word.tsv and prints
a summary, including the radical-stroke values that disagree with the order
of the Kangxi dictionary's pages.  Exits non-zero when a golden stroke count
does not hold or when an input is missing or malformed.

    python3 tools/mkdb/gen_word.py [--unihan DIR] [--opencc FILE]
                                   [--out FILE] [--overrides FILE]

Standard library only (plus Debian's opencc_dict to read OpenCC's binary
table); the output is deterministic for a given Unihan and OpenCC table.
"""

import argparse
import bisect
import bz2
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata
from collections import Counter

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

UNIHAN_FILES = ("Readings", "Variants", "RadicalStrokeCounts", "OtherMappings",
                "IRGSources", "DictionaryLikeData", "DictionaryIndices")
UNIHAN_FIELDS = {"kMandarin", "kHanyuPinyin", "kXHC1983", "kTGHZ2013",
                 "kTraditionalVariant", "kSimplifiedVariant", "kZVariant",
                 "kSemanticVariant", "kRSKangXi", "kRSUnicode", "kBigFive",
                 "kHKSCS", "kGB0", "kTGH", "kTotalStrokes", "kKangXi", "kPhonetic", "kTang"}

DEFAULT_OPENCC = "/usr/share/opencc/STCharacters.ocd2"

# Stroke count of each of the 214 Kangxi radicals, as (last radical, strokes).
RADICAL_STROKE_RANGES = ((6, 1), (29, 2), (60, 3), (94, 4), (117, 5), (146, 6),
                         (166, 7), (175, 8), (186, 9), (194, 10), (200, 11),
                         (204, 12), (208, 13), (210, 14), (211, 15), (213, 16),
                         (214, 17))

RADICAL_OLD_MAN = 125   # 老: the 耂 form is counted as written, never as 老

# 者 is written with a dot above 日 in the traditional form: 9 strokes, where
# Unihan's totals write it with 8.  Characters of its phonetic series (Unihan
# kPhonetic 94: 暑 渚 煮 署 著 ...) are a radical plus 者, so a residual of 8
# there counts the short form and becomes 9.
ZHE = "者"
ZHE_STROKES = 9
ZHE_PHONETIC = "94"

# Numerals count by their value.
NUMERALS = {"一": 1, "二": 2, "三": 3, "四": 4, "五": 5,
            "六": 6, "七": 7, "八": 8, "九": 9, "十": 10}

# Element of a Kangxi radical (the first step of the element choice).
RADICAL_ELEMENT = {
    85: "水", 15: "水", 173: "水",                  # 水/氵, 冫, 雨
    75: "木", 140: "木", 118: "木",                 # 木, 艸/艹, 竹
    86: "火", 72: "火",                             # 火/灬, 日
    32: "土", 46: "土", 112: "土", 102: "土",        # 土, 山, 石, 田
    167: "金", 18: "金",                            # 金/钅, 刀/刂
}

# Element of a reading's initial (the 五音 rule, second step).  Zero initial,
# including readings written with y or w, gives 土.
INITIAL_ELEMENT = (
    (("zh", "ch", "sh"), "金"),
    (("b", "p", "m", "f", "h"), "水"),
    (("d", "t", "n", "l"), "火"),
    (("g", "k", "j", "q"), "木"),
    (("x", "z", "c", "s", "r"), "金"),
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

# Characters that people use in given names (in Taiwan, Hong Kong and in
# older mainland records) and that the standard list lacks: variants kept for
# their own look or count (晧 beside 皓), characters the list left out (嬅,
# 熤), and traditional forms whose simplified counterpart was made for the
# list and is rarely written (暐 for 𬀩, 龑 for 䶮).  Reviewed one by one;
# Builder.name_character_problem() checks each against the rule, and each is
# generated like every other row.
NAME_CHARACTERS = (
    "暐晧嬅熤龑"
    # Variant forms kept for their own look or count.
    "姸媺煇珮枏燿煖燄暎琁"
    # Bright, fire and sun.
    "熀焴煐熺燡燨烓焮昍晸暟暠暻暭曮昞旼瞱盺"
    # Jade and gems.
    "琋瑈玏玗琝瑺璚瓈琱璸瑽璹琠瑍瑊砡"
    # Water.
    "浤澔淓溎滈潓濬泩"
    # Wood and plants.
    "杺椲橒杬榳槙橚檍朣杋櫂萓薆菈蔆芛苰"
    # Women's names.
    "姵媗嬑媃娪姁姃姳娸婗媁媜嫈嫥嬣伃倢妏娫婇嫤嬫孆媊嫏嫙嫮嬍嬝嬨嬼孁孋"
    # Other good meanings.
    "卲岦峮嵂彣竤鍹韺翧韡馡寯徫旂禩稘諠霙"
    # Traditional forms whose simplified counterpart exists only in the
    # standard list's newer part (outside GB 2312).
    "綝綪錞睍瓅湋璊璗娙訢顗鋐晛"
)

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
    "风9 水4 罗20 郑19 苏22 "
    # Counted by placement, never raised to the written strokes.
    "泰9 紫11 熙13 "
    # The primary traditional form.
    "机16 网14 体23 气10 儿8 极13 听22 构14 "
    # A form with only a virtual place counts its headword.
    "为12 乡17 "
    # The page order of the dictionary over Unihan's residual.
    "节15 响22 萨19 廊13 "
    # 者 with 9 strokes.
    "者9 著15 暑13 绪15 "
    # Characters added for given names.
    "暐13 晧11 嬅15 熤15 龑20"
)

OVERRIDE_FIELDS = ("bh", "fanti", "yongtu", "pinyin", "zhenpinyin", "surname", "altbh")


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


def chars_of(value, source=None):
    """'U+7232<kHKGlyph U+70BA' -> characters (only those citing source, if given)."""
    out = []
    for item in (value or "").split():
        code, _, sources = item.partition("<")
        if source is None or source in sources.split(","):
            out.append(chr(int(code[2:], 16)))
    return out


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


def load_opencc(path):
    """OpenCC's STCharacters table -> {simplified: [traditional, ...]}.

    A .txt table is read as it is; Debian ships the binary .ocd2 form, which
    its opencc_dict tool turns into the text form first."""
    if path.endswith(".ocd2"):
        tool = shutil.which("opencc_dict")
        if not tool:
            raise DataError("opencc_dict not found (apt-get install opencc) to read %s" % path)
        if not os.path.exists(path):
            raise DataError("no OpenCC table %s (apt-get install opencc)" % path)
        with tempfile.TemporaryDirectory() as tmp:
            text = os.path.join(tmp, "STCharacters.txt")
            done = subprocess.run([tool, "-i", path, "-o", text, "-f", "ocd2", "-t", "text"],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            if done.returncode != 0 or not os.path.exists(text):
                raise DataError("opencc_dict could not read %s: %s"
                                % (path, done.stdout.decode(errors="replace").strip()))
            return read_opencc_text(text)
    return read_opencc_text(path)


def read_opencc_text(path):
    table = {}
    with open(path, encoding="utf-8") as fh:
        for lineno, line in enumerate(fh, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            key, _, values = line.partition("\t")
            if len(key) != 1 or not values.split():
                raise DataError("%s:%d: want simplified<TAB>traditional ..." % (path, lineno))
            table[key] = values.split()
    if not table:
        raise DataError("no entries in OpenCC table %s" % path)
    return table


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


# The element of a syllable without an initial by the initial it had in the rhyme books (the
# first reading of Unihan's kTang): the velar nasal of 疑 (义 元 雅 言) is a 牙音, 木; the m- of
# 微 (文 武 万 望) is a 唇音, 水.  Any other syllable without an initial stays 土.
OLD_INITIAL_ELEMENT = (("ng", "木"), ("m", "水"))


def reading_element(plain, old_reading=None):
    if plain[:1] in ("y", "w", "a", "o", "e", ""):
        old = (old_reading or "").split()[0].lstrip("*") if old_reading else ""
        for initial, element in OLD_INITIAL_ELEMENT:
            if old.startswith(initial):
                return element
        return "土"
    for initials, element in INITIAL_ELEMENT:
        if plain.startswith(initials):
            return element
    return "土"


class KangxiPages:
    """Where the Kangxi dictionary places each character (Unihan kKangXi).

    A position is page.entry plus a last digit: 0 for a headword, 1 for a
    virtual place (a form the dictionary lacks, put where it would follow
    that entry).  Within a radical the entries run by residual strokes, so the
    real entries around a place imply its residual."""

    SIDE = 2    # real neighbours looked at on each side; they must agree

    def __init__(self, unihan):
        entries = []
        for ch, fields in unihan.items():
            if "kKangXi" not in fields:
                continue
            radical = residual = None       # an entry Unihan gives no value for
            if "kRSKangXi" in fields:
                radical, residual, _ = parse_rs(fields["kRSKangXi"].split()[0])
            for place in fields["kKangXi"].split():
                page, entry, virtual = self.parse(place)
                if not virtual:
                    entries.append(((page, entry), ch, radical, residual))
        entries.sort(key=lambda e: (e[0], e[1]))
        self.real = entries
        self.keys = [e[0] for e in entries]

    @staticmethod
    def parse(place):
        m = re.fullmatch(r"(\d{4})\.(\d{2})([01])", place)
        if not m:
            raise DataError("bad kKangXi value %r" % place)
        return int(m.group(1)), int(m.group(2)), m.group(3) == "1"

    @classmethod
    def places(cls, fields):
        return [cls.parse(p) for p in (fields.get("kKangXi") or "").split()]

    def _side(self, start, step, ch, radical, size=SIDE):
        """Residual shared by the first `size` entries from start on, or None."""
        found = []
        i = start
        while 0 <= i < len(self.real) and len(found) < size:
            _, other, other_radical, residual = self.real[i]
            i += step
            if other == ch or other_radical is None:
                continue            # the character itself, or an entry without a value
            if other_radical != radical:
                break
            found.append(residual)
        if len(found) == size and len(set(found)) == 1:
            return found[0]
        return None

    def implied_residual(self, ch, fields):
        """Residual the page order gives ch, or None when the neighbours
        disagree among themselves or lie under another radical."""
        places = self.places(fields)
        if not places or "kRSKangXi" not in fields:
            return None
        radical, residual, _ = parse_rs(fields["kRSKangXi"].split()[0])
        real = [p for p in places if not p[2]]
        page, entry, virtual = (real or places)[0]
        if virtual:
            # A virtual place follows entry `entry` and joins that entry's
            # group, unless no group lies between it and the next one.
            i = bisect.bisect_right(self.keys, (page, entry)) - 1
            if i < 0 or self.keys[i] != (page, entry) or self.real[i][2] is None:
                return None         # the entry it follows has no value
            before = self._side(i, -1, ch, radical)
            after = self._side(i + 1, 1, ch, radical, 1)
            if before is not None and after is not None and before < residual < after:
                return residual
            return before
        before = self._side(bisect.bisect_left(self.keys, (page, entry)) - 1, -1, ch, radical)
        after = self._side(bisect.bisect_right(self.keys, (page, entry)), 1, ch, radical)
        if before is not None and after is not None and before > after:
            return None             # the page is out of order here
        if before is not None and residual < before:
            return before
        if after is not None and residual > after:
            return after
        return residual


class Builder:
    def __init__(self, unihan, opencc):
        self.u = unihan
        self.opencc = opencc
        self.pages = KangxiPages(unihan)

    def field(self, ch, name):
        return self.u.get(ch, {}).get(name)

    def traditional(self, ch):
        """Primary traditional form -> (form, how).

        A character that is itself one of its traditional forms (采 beside 採,
        征 beside 徵) is a standing character and counts as itself; where names
        use it for its counterpart, an override says so."""
        if ch in self.opencc:
            if ch in self.opencc[ch]:
                return ch, "standing"
            return self.opencc[ch][0], "opencc"
        cands = chars_of(self.field(ch, "kTraditionalVariant"))
        if cands and ch not in cands:
            return cands[0], "unihan"
        return ch, "self"

    def has_real_place(self, ch):
        return any(not virtual for _, _, virtual in KangxiPages.places(self.u.get(ch, {})))

    def headword(self, form):
        """The entry the Kangxi dictionary files a form under -> (headword, moved).

        A form with only virtual places is counted as the headword Unihan
        names as the same character in another glyph (kZVariant, or a
        kSemanticVariant attested by kHKGlyph) that has a real place; one under
        the form's own radical first, else the first listed (為 -> 爲,
        鄉 -> 鄕, 緒 -> 緖)."""
        places = KangxiPages.places(self.u.get(form, {}))
        if not places or self.has_real_place(form):
            return form, False
        cands = chars_of(self.field(form, "kZVariant"))
        cands += chars_of(self.field(form, "kSemanticVariant"), "kHKGlyph")
        cands = [c for c in dict.fromkeys(cands)
                 if c != form and self.has_real_place(c) and self.field(c, "kRSKangXi")]
        if not cands:
            return form, False
        own = self.radical(form)
        same = [c for c in cands if self.radical(c) == own]
        return (same or cands)[0], True

    def radical(self, ch):
        value = self.field(ch, "kRSKangXi") or self.field(ch, "kRSUnicode")
        return parse_rs(value.split()[0])[0] if value else None

    def strokes(self, form):
        """Kangxi stroke count of a form -> (count, how, page-order conflict).

        The conflict is (residual used, residual the page order implies) or
        None; it is reported, never applied (a confirmed one is an override)."""
        if form in NUMERALS:
            return NUMERALS[form], "numeral", None
        how = "kangxi"
        value = self.field(form, "kRSKangXi")
        if value is None:
            value = self.field(form, "kRSUnicode")
            how = "unicode"
        if value is None:
            raise DataError("no radical-stroke data for %s" % form)
        radical, residual, _ = parse_rs(value.split()[0])
        if form == ZHE:
            return ZHE_STROKES, "zhe", None
        if radical == RADICAL_OLD_MAN and form != "老":
            total = self.field(form, "kTotalStrokes")
            if not total:
                raise DataError("no total strokes for %s" % form)
            return int(total.split()[0]), how + "-old", None
        phonetic = (self.field(form, "kPhonetic") or "").split()
        if residual == ZHE_STROKES - 1 and ZHE_PHONETIC in [p.rstrip("*xy") for p in phonetic]:
            residual = ZHE_STROKES
            how = "zhe"
        conflict = None
        if how != "unicode":
            implied = self.pages.implied_residual(form, self.u[form])
            if implied is not None and implied != residual:
                conflict = (residual, implied)
        return radical_strokes(radical) + residual, how, conflict

    def element_radical(self, ch, trad):
        """The radical that decides the element: the traditional form's (雲 雨 for 云)."""
        for c, name in ((trad, "kRSKangXi"), (ch, "kRSKangXi"),
                        (trad, "kRSUnicode"), (ch, "kRSUnicode")):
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

    def name_character_problem(self, ch, known, simplified_of):
        """Why ch cannot be an added name character, or None.

        simplified_of maps a traditional form to the standard-list characters
        it is the traditional form of."""
        if ch in known:
            return "is already in the table"
        common = [s for s in simplified_of.get(ch, ()) if self.field(s, "kGB0")]
        if common:
            return "is the traditional form of %s, which is in GB 2312" % "".join(common)
        if not self.field(ch, "kMandarin"):
            return "has no Mandarin reading in Unihan"
        if not (self.field(ch, "kBigFive") or self.field(ch, "kHKSCS")):
            return "is in neither Big5 nor HKSCS"
        if not self.field(ch, "kRSKangXi"):
            return "has no Kangxi radical-stroke value"
        return None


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
            if field in ("bh", "altbh") and not (value.isdigit() and 0 < int(value) < 70):
                raise DataError("%s: bh must be a stroke count" % where)
            if field == "yongtu" and value not in ELEMENTS:
                raise DataError("%s: yongtu must be one of %s" % (where, " ".join(ELEMENTS)))
            if field == "surname" and not re.fullmatch(r"[a-zü]+", plain_pinyin(value)):
                raise DataError("%s: surname must be a tone-marked reading" % where)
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


def build(unihan, opencc, overrides):
    b = Builder(unihan, opencc)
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
    n_surnames = len(chars) - n_standard

    standard = set(chars[:n_standard])
    simplified_of = {}
    for ch in standard:
        for trad in opencc.get(ch, []):
            simplified_of.setdefault(trad, []).append(ch)
    for ch in sorted(unihan):
        for simp in chars_of(unihan[ch].get("kSimplifiedVariant")):
            if simp in standard and simp != ch and simp not in simplified_of.get(ch, []):
                simplified_of.setdefault(ch, []).append(simp)
    for ch in NAME_CHARACTERS:
        problem = b.name_character_problem(ch, known, simplified_of)
        if problem:
            raise DataError("name character %s %s" % (ch, problem))
        chars.append(ch)
        known.add(ch)

    stats = Counter()
    conflicts = []
    unused = set(overrides)
    rows = []
    for idx, ch in enumerate(chars, 1):
        is_standard = idx <= n_standard

        def override(field, rule_value, convert=str):
            """Apply an override line, if any; count it for standard rows."""
            if (ch, field) not in overrides:
                return rule_value
            unused.discard((ch, field))
            value = convert(overrides[(ch, field)])
            if is_standard:
                stats["ovr-" + field] += 1
                stats["ovr-%s-changed" % field] += value != rule_value
            return value

        def count(trad):
            head, moved = b.headword(trad)
            bh, how, conflict = b.strokes(head)
            return bh, how, conflict, head, moved

        marked, how_read = b.reading(ch)
        stats["pinyin-" + how_read] += 1
        row = {"id": idx, "zi": ch}
        row["zhenpinyin"] = override("zhenpinyin", marked)
        row["pinyin"] = override("pinyin", plain_pinyin(marked))

        rule_fanti, how_trad = b.traditional(ch)
        stats["fanti-" + how_trad] += is_standard
        rule_bh, how, conflict, head, moved = count(rule_fanti)
        row["fanti"] = override("fanti", rule_fanti)
        if row["fanti"] != rule_fanti:
            bh, how, conflict, head, moved = count(row["fanti"])
        else:
            bh = rule_bh
        stats["bh-" + how] += 1
        stats["bh-headword"] += moved
        row["bh"] = override("bh", bh, int)
        if is_standard and ((ch, "fanti") in overrides or (ch, "bh") in overrides):
            stats["bh-by-override"] += 1
            stats["bh-by-override-changed"] += row["bh"] != rule_bh
        if conflict:
            residual, implied = conflict
            conflicts.append((ch, head, residual, implied, bh, bh - residual + implied,
                              (ch, "bh") in overrides and row["bh"]))

        radical = b.element_radical(ch, row["fanti"])
        element = RADICAL_ELEMENT.get(radical)
        surname = override("surname", None)
        reading = plain_pinyin(surname) if surname else row["pinyin"]
        stats["yongtu-radical" if element else "yongtu-initial"] += 1
        stats["yongtu-surname-reading"] += bool(surname) and not element
        old_reading = b.field(row["fanti"], "kTang") or b.field(ch, "kTang")
        stats["yongtu-old-initial"] += (not element and reading_element(reading, old_reading)
                                        != reading_element(reading))
        row["yongtu"] = override("yongtu", element or reading_element(reading, old_reading))
        row["altbh"] = override("altbh", 0, int)
        if row["altbh"] == row["bh"]:
            raise DataError("the other count of %s is its own count %d" % (ch, row["bh"]))
        rows.append(row)
    if unused:
        raise DataError("overrides for characters not in the table: %s"
                        % " ".join(sorted("%s/%s" % k for k in unused)))
    stats["surname-rows"] = n_surnames
    stats["name-rows"] = len(NAME_CHARACTERS)
    return rows, n_standard, stats, conflicts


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
# Generated by `python3 tools/mkdb/gen_word.py` from Unihan, OpenCC's simplified-to-traditional table and data/word-overrides.tsv; do not edit by hand.
# Rows 1..{n_standard}: the general standard character list in its own order; then {n_surnames} common surname characters outside it;
#   then {n_names} characters used in given names outside it: on the reviewed list in the generator, with a Mandarin reading and a
#   Kangxi radical-stroke value in Unihan, in Big5 or HKSCS, and not the traditional form of a listed character that is in GB 2312.
# Columns: id, zi (character), bh (Kangxi stroke count of the traditional form, as used for name numbers),
#   pinyin (plain, v for u-umlaut, no tone), zhenpinyin (with tone marks), fanti (traditional form), yongtu (element),
#   altbh (the count most numerology tables give where it differs from bh, e.g. 妍 9 against the dictionary's 7; else 0).
# bh: strokes of the Kangxi radical in its full form + residual strokes of the dictionary's placement, of the primary traditional form
#   (OpenCC's first mapping; standing surnames stay themselves); never raised to the written strokes (泰 9, 紫 11, 熙 13);
#   a form the dictionary has only a virtual place for counts the headword it is filed under (鄉 as 鄕 17); 者 counts 9;
#   where Unihan's residual disagrees with the dictionary's page order, the reviewed page order wins (節 15, 響 22).
#   A character that is itself one of its traditional forms counts itself (采 8, 征 8, 岩 8), unless names use it for its
#   counterpart (云 雲 12, 杰 傑 12): every such decision is a reviewed line of data/word-overrides.tsv.
# Element (the usual practice of sound plus radical): a water/wood/fire/earth/metal radical of the traditional form
#   decides (水氵冫雨 水, 木艹竹 木, 火灬日 火, 土山石田 土, 金钅刀刂 金; 云 is 雲, 水);
#   otherwise the initial: b p m f h 水, d t n l 火, g k j q 木, x z c s zh ch sh r 金; a syllable without an initial
#   (a o e y w) by the initial of the rhyme books (Unihan kTang): ng- 木 (义 雅 言), m- 水 (文 武 望), else 土;
#   for a surname character with its own surname reading (单 shàn, 区 ōu, 仇 qiú ...) the initial of that reading.
#   Exceptions by meaning, each a reviewed line of data/word-overrides.tsv: the seasons (春 木, 夏 火, 秋 金, 冬 水),
#   light (光 耀 火), and a few name characters whose usual element the rule misses (华 水, 乐 火, 灵 火).
id\tzi\tbh\tpinyin\tzhenpinyin\tfanti\tyongtu\taltbh
"""


def write_table(path, rows, n_standard, stats):
    lines = [HEADER.format(n_standard=n_standard, n_surnames=stats["surname-rows"],
                           n_names=stats["name-rows"])]
    for r in rows:
        lines.append("%d\t%s\t%d\t%s\t%s\t%s\t%s\t%d\n" % (
            r["id"], r["zi"], r["bh"], r["pinyin"], r["zhenpinyin"],
            r["fanti"], r["yongtu"], r["altbh"]))
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as fh:
        fh.write("".join(lines))
    os.replace(tmp, path)


VARIANTS_HEADER = """\
# variants: forms a user may type or paste that the character table has no row for, with the
# character of the table they stand for; every look-up of a character takes this mapping.
# Generated by `python3 tools/mkdb/gen_word.py` with data/word.tsv; do not edit by hand.
# A form is listed when it is a traditional form of a character (Unihan kSimplifiedVariant, or
# OpenCC's simplified-to-traditional table read backwards: 裏 for 里) or the same character in
# another glyph (kZVariant, or a kSemanticVariant that the Hong Kong glyph standard attests: 峯
# for 峰), and it is neither a character of the table nor any row's
# traditional form. Columns: form<TAB>zi
"""


def variant_rows(unihan, opencc, rows):
    """Forms without a row of their own -> the table character they stand for."""
    table = {r["zi"]: r["id"] for r in rows}
    known = set(table) | {r["fanti"] for r in rows}
    targets = {}
    for simp, trads in opencc.items():
        for trad in trads:
            if trad not in known and simp in table:
                targets.setdefault(trad, []).append(simp)
    for ch in sorted(unihan):
        if ch in known:
            continue
        same = chars_of(unihan[ch].get("kSimplifiedVariant")) + chars_of(unihan[ch].get("kZVariant"))
        same += chars_of(unihan[ch].get("kSemanticVariant"), "kHKGlyph")
        for t in same:
            if t in table and t != ch:
                targets.setdefault(ch, []).append(t)
    out = []
    for form in sorted(targets):
        best = min(dict.fromkeys(targets[form]), key=lambda t: table[t])
        out.append((form, best))
    return out


def write_variants(path, variants):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(VARIANTS_HEADER)
        for form, zi in variants:
            fh.write("%s\t%s\n" % (form, zi))
    os.replace(tmp, path)


def report_conflicts(conflicts):
    """Print every page-order conflict and how the overrides settle it: a bh
    override equal to the page-order count confirms it, another one keeps
    Unihan's count after review, none leaves it open."""
    states = Counter()
    lines = []
    for ch, head, residual, implied, bh, page_bh, ovr in conflicts:
        state = "open" if ovr is False else "confirmed" if ovr == page_bh else "kept"
        states[state] += 1
        lines.append("  %s (%s): residual %d, page order %d: %d by Unihan, %d by the page  [%s]"
                     % (ch, head, residual, implied, bh, page_bh, state))
    print("page order: %d counts whose Unihan residual differs from the one the dictionary's page "
          "order implies: %d confirmed and %d kept by a reviewed bh override, %d open"
          % (len(conflicts), states["confirmed"], states["kept"], states["open"]))
    print("\n".join(lines))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--unihan", default="/usr/share/unicode",
                    help="directory with Unihan_*.txt.bz2 (default %(default)s)")
    ap.add_argument("--opencc", default=DEFAULT_OPENCC,
                    help="OpenCC STCharacters table, .ocd2 or .txt (default %(default)s)")
    ap.add_argument("--overrides", default=os.path.join(REPO, "data", "word-overrides.tsv"))
    ap.add_argument("--out", default=os.path.join(REPO, "data", "word.tsv"))
    args = ap.parse_args(argv)
    try:
        unihan = load_unihan(args.unihan)
        opencc = load_opencc(args.opencc)
        overrides = read_overrides(args.overrides)
        rows, n_standard, st, conflicts = build(unihan, opencc, overrides)
    except (DataError, OSError) as exc:
        print("gen_word: %s" % exc, file=sys.stderr)
        return 2
    failures = check_golden(rows)
    if failures:
        for f in failures:
            print("gen_word: golden check failed: %s" % f, file=sys.stderr)
        return 1
    write_table(args.out, rows, n_standard, st)
    variants = variant_rows(unihan, opencc, rows)
    write_variants(os.path.join(os.path.dirname(args.out), "variants.tsv"), variants)
    print("wrote variants.tsv: %d forms mapped to a character of the table" % len(variants))

    from_rule = n_standard - st["bh-by-override"]
    print("wrote %s: %d rows (%d standard list, %d extra surname characters, %d name characters)"
          % (os.path.relpath(args.out), len(rows), n_standard, st["surname-rows"], st["name-rows"]))
    print("traditional forms of the %d standard rows: %d from OpenCC, %d from Unihan, %d the character itself"
          % (n_standard, st["fanti-opencc"], st["fanti-unihan"], st["fanti-self"]))
    print("stroke counts of the %d standard rows: %d by rule, %d by override (%d differ from the rule)"
          % (n_standard, from_rule, st["bh-by-override"], st["bh-by-override-changed"]))
    fallback = sum(v for k, v in st.items() if k.startswith("bh-unicode"))
    print("  rule detail over all rows: %d from kRSKangXi, %d from the kRSUnicode fallback, "
          "%d numerals; %d counted as their headword; %d with 者 as 9; %d under 耂 counted as written"
          % (len(rows) - fallback - st["bh-numeral"], fallback, st["bh-numeral"],
             st["bh-headword"], st["bh-zhe"], st["bh-kangxi-old"] + st["bh-unicode-old"]))
    report_conflicts(conflicts)
    print("elements of the %d standard rows: %d by rule, %d by override (%d differ from the rule)"
          % (n_standard, n_standard - st["ovr-yongtu"], st["ovr-yongtu"], st["ovr-yongtu-changed"]))
    print("  rule detail over all rows: %d by radical, %d by initial (%d of them by a surname reading, "
          "%d by the initial of the rhyme books)"
          % (st["yongtu-radical"], st["yongtu-initial"], st["yongtu-surname-reading"],
             st["yongtu-old-initial"]))
    print("readings: %d first kMandarin, %d from the standard list (kMandarin missing or not listed there), "
          "%d other; %d overridden"
          % (st["pinyin-mandarin"], st["pinyin-standard-list"],
             st["pinyin-kHanyuPinyin"] + st["pinyin-kXHC1983"], st["ovr-pinyin"]))
    print("golden list: %d counts checked, all hold" % len(GOLDEN.split()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
