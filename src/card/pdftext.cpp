/*
 * Rewrites the /ToUnicode maps of a QPdfWriter file so that glyphs shared by a radical or stroke
 * and an ideograph copy as the ideograph. UnifyIdeographsInPdfText follows each /ToUnicode
 * reference to its uncompressed stream object. UnifyTextMap walks that stream's lines, and Unify
 * replaces each four-digit code with UnifiedIdeograph's answer, which comes from kEquivalents or
 * else from the character's Unicode decomposition. Every replacement writes exactly four hex
 * digits over four, so every byte offset in the file stays valid.
 */
#include "card/pdftext.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <iterator>

namespace veyra {

namespace {

// One mapping from a compatibility code point to its ideograph. kEquivalents is searched with
// std::lower_bound on `from`, so new entries must keep it sorted by `from`.
struct Equivalent {
    char16_t from;
    char16_t to;
};

// Unicode's equivalent unified ideographs (EquivalentUnifiedIdeograph.txt, Unicode 14) of the
// CJK radicals supplement and the CJK strokes, for the code points whose decomposition does
// not already name them; ordered by `from`.
// clang-format off
constexpr Equivalent kEquivalents[] = {
    {0x2E81, 0x5382}, {0x2E82, 0x4E5B}, {0x2E83, 0x4E5A}, {0x2E84, 0x4E59}, {0x2E85, 0x4EBB},
    {0x2E86, 0x5182}, {0x2E88, 0x5200}, {0x2E89, 0x5202}, {0x2E8A, 0x535C}, {0x2E8B, 0x353E},
    {0x2E8C, 0x5C0F}, {0x2E8D, 0x5C0F}, {0x2E8E, 0x5140}, {0x2E8F, 0x5C23}, {0x2E90, 0x5C22},
    {0x2E92, 0x5DF3}, {0x2E93, 0x5E7A}, {0x2E94, 0x5F51}, {0x2E96, 0x5FC4}, {0x2E97, 0x5FC3},
    {0x2E98, 0x624C}, {0x2E99, 0x6535}, {0x2E9B, 0x65E1}, {0x2E9C, 0x65E5}, {0x2E9D, 0x6708},
    {0x2E9E, 0x6B7A}, {0x2EA0, 0x6C11}, {0x2EA1, 0x6C35}, {0x2EA2, 0x6C3A}, {0x2EA3, 0x706C},
    {0x2EA4, 0x722B}, {0x2EA5, 0x722B}, {0x2EA6, 0x4E2C}, {0x2EA7, 0x725B}, {0x2EA8, 0x72AD},
    {0x2EA9, 0x738B}, {0x2EAB, 0x76EE}, {0x2EAC, 0x793A}, {0x2EAD, 0x793B}, {0x2EAF, 0x7CF9},
    {0x2EB0, 0x7E9F}, {0x2EB1, 0x7F53}, {0x2EB2, 0x7F52}, {0x2EB3, 0x34C1}, {0x2EB4, 0x5197},
    {0x2EB6, 0x7F8A}, {0x2EB9, 0x8002}, {0x2EBA, 0x8080}, {0x2EBB, 0x807F}, {0x2EBC, 0x8089},
    {0x2EBE, 0x8279}, {0x2EBF, 0x8279}, {0x2EC0, 0x8279}, {0x2EC1, 0x864E}, {0x2EC2, 0x8864},
    {0x2EC3, 0x8980}, {0x2EC4, 0x897F}, {0x2EC5, 0x89C1}, {0x2EC6, 0x89D2}, {0x2EC8, 0x8BA0},
    {0x2EC9, 0x8D1D}, {0x2ECB, 0x8F66}, {0x2ECC, 0x8FB6}, {0x2ECD, 0x8FB6}, {0x2ECE, 0x8FB6},
    {0x2ECF, 0x9091}, {0x2ED0, 0x9485}, {0x2ED1, 0x9577}, {0x2ED2, 0x9578}, {0x2ED3, 0x957F},
    {0x2ED4, 0x95E8}, {0x2ED6, 0x961D}, {0x2ED7, 0x96E8}, {0x2ED8, 0x9752}, {0x2ED9, 0x97E6},
    {0x2EDA, 0x9875}, {0x2EDB, 0x98CE}, {0x2EDC, 0x98DE}, {0x2EDD, 0x98DF}, {0x2EDF, 0x98E0},
    {0x2EE0, 0x9963}, {0x2EE2, 0x9A6C}, {0x2EE3, 0x9AA8}, {0x2EE4, 0x9B3C}, {0x2EE5, 0x9C7C},
    {0x2EE6, 0x9E1F}, {0x2EE7, 0x5364}, {0x2EE8, 0x9EA6}, {0x2EE9, 0x9EC4}, {0x2EEA, 0x9EFE},
    {0x2EEB, 0x6589}, {0x2EEC, 0x9F50}, {0x2EED, 0x6B6F}, {0x2EEE, 0x9F7F}, {0x2EEF, 0x7ADC},
    {0x2EF0, 0x9F99}, {0x2EF1, 0x9F9C}, {0x2EF2, 0x4E80}, {0x31CF, 0x4E40}, {0x31D0, 0x4E00},
    {0x31D1, 0x4E28}, {0x31D2, 0x4E3F}, {0x31D3, 0x4E3F}, {0x31D4, 0x4E36}, {0x31D6, 0x4E5B},
    {0x31DA, 0x4E85}, {0x31DD, 0x4E40}, {0x31DF, 0x4E5A}, {0x31E0, 0x4E59},
};
// clang-format on

bool IsUnifiedIdeograph(char16_t c) {
    // Only these two ranges count, so a decomposition that lands anywhere else is not taken as an
    // ideograph.
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF);
}

// Accepts digits in either case; -1 tells CodeAt that there is no code here.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The code point of a "<XXXX>" at `at`, or -1.
int CodeAt(const QByteArray& pdf, qsizetype at, qsizetype end) {
    // All six bytes must lie before `end`, with '<' and '>' exactly five apart. "<31D0>" gives
    // 0x31D0, while an eight-digit code fails the '>' test and is left alone.
    if (at + 6 > end || pdf[at] != '<' || pdf[at + 5] != '>') {
        return -1;
    }
    int value = 0;
    for (qsizetype k = at + 1; k < at + 5; ++k) {
        const int digit = HexDigit(pdf[k]);
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

// Replaces the code point of the "<XXXX>" at `at` by its ideograph; true when it changed.
bool Unify(QByteArray& pdf, qsizetype at, qsizetype end) {
    const int code = CodeAt(pdf, at, end);
    if (code < 0) {
        return false;
    }
    // The comparison with `code` leaves a character that is already its own ideograph, or one
    // outside the looked-up span, untouched.
    const char16_t unified = UnifiedIdeograph(static_cast<char16_t>(code));
    if (unified == code) {
        return false;
    }
    // This always gives four upper-case digits, because a char16_t is at most 0xFFFF and
    // rightJustified pads shorter values. For example, 0x4E00 becomes "4E00", written over the old
    // four digits so the length never changes.
    const QByteArray hex = QByteArray::number(unified, 16).toUpper().rightJustified(4, '0');
    pdf.replace(at + 1, 4, hex);
    return true;
}

// One text map: in each line "<from> <to> <code>" (one glyph) or "<from> <to> [<code> ...]"
// (a glyph each) the codes are unified; a line mapping several glyphs to consecutive codes
// is left alone.
int UnifyTextMap(QByteArray& pdf, qsizetype begin, qsizetype end) {
    int changed = 0;
    qsizetype line = begin;
    while (line < end) {
        // A final line with no newline, or one whose newline lies past `end`, stops at `end`.
        qsizetype next = pdf.indexOf('\n', line);
        if (next < 0 || next > end) {
            next = end;
        }
        // The first line starts at "beginbfrange", and lines such as "endbfrange" fail CodeAt, so
        // neither is touched.
        const int from = CodeAt(pdf, line, next);
        const int to = from < 0 ? -1 : CodeAt(pdf, line + 7, next);
        // The line must read "<from> <to> …" with single spaces at offsets 6 and 13, and the
        // destination starts at offset 14.
        if (to >= 0 && line + 14 < next && pdf[line + 6] == ' ' && pdf[line + 13] == ' ') {
            const qsizetype rest = line + 14;
            // In the array form, each "<XXXX>" inside is one glyph's code and is unified on its
            // own.
            if (pdf[rest] == '[') {
                for (qsizetype k = rest + 1; k < next; ++k) {
                    if (pdf[k] == '<' && Unify(pdf, k, next)) {
                        ++changed;
                    }
                }
            } else if (from == to && Unify(pdf, rest, next)) {
                // Only a one-glyph range (from equal to to) is rewritten. For several glyphs the
                // code starts a consecutive run, and changing it would shift the characters of the
                // later glyphs.
                ++changed;
            }
        }
        // This steps past the newline, and the loop ends once the position passes `end`.
        line = next + 1;
    }
    return changed;
}

}  // namespace

char16_t UnifiedIdeograph(char16_t c) {
    // Only code points from 0x2E80 up to, but not including, 0x3400 are looked up. Every table
    // entry lies in that span, and every result is at least 0x3400, so a second pass over an
    // already rewritten map changes nothing.
    if (c < 0x2E80 || c >= 0x3400) {
        return c;
    }
    // Binary search on `from`. lower_bound returns the first entry not below `c`, so a hit must
    // still match exactly; for example, 0x31D0 yields 0x4E00.
    const auto* found =
        std::lower_bound(std::begin(kEquivalents), std::end(kEquivalents), c,
                         [](const Equivalent& e, char16_t value) { return e.from < value; });
    if (found != std::end(kEquivalents) && found->from == c) {
        return found->to;
    }
    // With no table entry, a single-character decomposition that is a unified ideograph is used: ⼈
    // U+2F08 gives 人 this way. Longer or non-ideograph decompositions leave `c` unchanged.
    const QString decomposed = QChar(c).decomposition();
    if (decomposed.size() == 1 && IsUnifiedIdeograph(decomposed[0].unicode())) {
        return decomposed[0].unicode();
    }
    return c;
}

int UnifyIdeographsInPdfText(QByteArray& pdf) {
    int changed = 0;
    static const QByteArray kReference = "/ToUnicode ";
    // Every "/ToUnicode " occurrence is visited. Searching again from ref + 1 finds the next one,
    // and since the edits never change the length, the later positions stay correct.
    for (qsizetype ref = pdf.indexOf(kReference); ref >= 0;
         ref = pdf.indexOf(kReference, ref + 1)) {
        qsizetype digits = ref + kReference.size();
        qsizetype stop = digits;
        while (stop < pdf.size() && pdf[stop] >= '0' && pdf[stop] <= '9') {
            ++stop;
        }
        // Only a reference of the form "/ToUnicode N 0 R" is followed; anything else is skipped.
        if (stop == digits || !pdf.mid(stop).startsWith(" 0 R")) {
            continue;
        }
        // The object: "N 0 obj" at the start of a line, an unfiltered stream.
        const QByteArray header = "\n" + pdf.mid(digits, stop - digits) + " 0 obj";
        // The leading newline in `header` keeps "12 0 obj" from matching inside "112 0 obj"; the
        // first match is taken.
        const qsizetype object = pdf.indexOf(header);
        if (object < 0) {
            continue;
        }
        // The stream must begin before this object's endobj. A dictionary naming /Filter marks a
        // compressed stream whose codes cannot be read as text here, so that object is skipped.
        const qsizetype stream = pdf.indexOf("stream\n", object);
        const qsizetype endObject = pdf.indexOf("endobj", object);
        if (stream < 0 || endObject < 0 || stream > endObject ||
            pdf.mid(object, stream - object).contains("/Filter")) {
            continue;
        }
        // endstream must also fall inside the object, which bounds the edits to this one stream.
        const qsizetype end = pdf.indexOf("endstream", stream);
        if (end < 0 || end > endObject) {
            continue;
        }
        // Only maps with a bfrange section are edited, walked from beginbfrange to endstream.
        const qsizetype ranges = pdf.indexOf("beginbfrange", stream);
        if (ranges < 0 || ranges > end) {
            continue;
        }
        // A map shared by several fonts is walked again, but its rewritten codes no longer change,
        // so each entry is counted only once.
        changed += UnifyTextMap(pdf, ranges, end);
    }
    return changed;
}

}  // namespace veyra
