#include "rtf/rtfkeywords.h"

#include <unordered_map>

namespace veyra::rtf::detail {

namespace {

// Destinations whose content is not text of the document: tables and properties, document
// information, objects, headers, footers and notes, field instructions,
// bookmarks, shapes, and the fallback of nested tables (read as plain cells instead).
constexpr std::string_view kSkippedDestinations =
    "stylesheet info object header headerl headerr headerf footer footerl footerr "
    "footerf footnote annotation atnid atnauthor atndate atnref atntime atrfstart atrfend "
    "fldinst xe tc txe rxe bkmkstart bkmkend themedata colorschememapping latentstyles "
    "listtable listoverridetable revtbl rsidtbl generator xmlnstbl filetbl pgdsctbl shp "
    "shpinst shprslt nonshppict shpgrp sp sn sv datastore datafield docvar template "
    "userprops ftnsep ftnsepc ftncn aftnsep aftnsepc aftncn pn pntxta pntxtb objdata falt "
    "panose fname mmathPr protusertbl passwordhash wgrffmtfilter defchp defpap listpicture "
    "fontemb fontfile nonesttables title subject author operator keywords comment doccomm "
    "company category manager hlinkbase";

// Every kind of underline reads as underline.
constexpr std::string_view kUnderlines =
    "ul uld uldash uldashd uldashdd uldb ulhwave ulldash ulth ulthd ulthdash ulthdashd "
    "ulthdashdd ulthldash ululdbwave ulw ulwave";

struct Word {
    std::string_view name;
    KwInfo info;
};

// clang-format off
constexpr Word kWords[] = {
    {"fonttbl", {Kw::FontTable}}, {"colortbl", {Kw::ColorTable}},
    {"upr", {Kw::Upr}}, {"ud", {Kw::Ud}}, {"field", {Kw::Field}}, {"fldrslt", {Kw::Field}},
    // Pictures: the one in \shppict is read, the stand-in of \nonshppict skipped.
    {"shppict", {Kw::Field}}, {"pict", {Kw::Pict}},
    {"pngblip", {Kw::PngBlip}}, {"jpegblip", {Kw::JpegBlip}},
    {"picw", {Kw::PicW}}, {"pich", {Kw::PicH}},
    {"picwgoal", {Kw::PicWGoal}}, {"pichgoal", {Kw::PicHGoal}},
    {"picscalex", {Kw::PicScaleX}}, {"picscaley", {Kw::PicScaleY}},
    {"rtf", {Kw::Rtf}}, {"ansi", {Kw::Ansi}}, {"ansicpg", {Kw::AnsiCpg}}, {"mac", {Kw::Mac}},
    {"pc", {Kw::Pc}}, {"pca", {Kw::Pca}}, {"deff", {Kw::Deff}},
    {"f", {Kw::F}}, {"fcharset", {Kw::FCharset}}, {"cpg", {Kw::Cpg}},
    {"red", {Kw::Red}}, {"green", {Kw::Green}}, {"blue", {Kw::Blue}},
    {"fs", {Kw::Fs}}, {"b", {Kw::B}}, {"i", {Kw::I}}, {"ulnone", {Kw::UlNone}},
    {"cf", {Kw::Cf}}, {"v", {Kw::V}}, {"plain", {Kw::Plain}},
    {"pard", {Kw::Pard}}, {"intbl", {Kw::InTbl}},
    {"ql", {Kw::Ql}}, {"qc", {Kw::Qc}}, {"qr", {Kw::Qr}}, {"qj", {Kw::Qj}}, {"qd", {Kw::Qj}},
    {"par", {Kw::Par}}, {"line", {Kw::Line}}, {"tab", {Kw::Tab}},
    {"cell", {Kw::Cell}}, {"nestcell", {Kw::Cell}}, {"row", {Kw::Row}}, {"nestrow", {Kw::Row}},
    {"sect", {Kw::Sect}}, {"page", {Kw::Sect}}, {"column", {Kw::Sect}},
    {"u", {Kw::U}}, {"uc", {Kw::Uc}}, {"bin", {Kw::Bin}},
    {"ltrch", {Kw::Ltrch}}, {"rtlch", {Kw::Rtlch}},
    {"loch", {Kw::Loch}}, {"hich", {Kw::Loch}}, {"dbch", {Kw::Dbch}},
    // Associated properties: for the script chosen by \ltrch, \rtlch, \loch, \dbch.
    {"ab", {Kw::B, 0, true}}, {"ai", {Kw::I, 0, true}}, {"af", {Kw::F, 0, true}},
    {"afs", {Kw::Fs, 0, true}}, {"acf", {Kw::Cf, 0, true}},
    {"aul", {Kw::Ul, 0, true}}, {"auld", {Kw::Ul, 0, true}}, {"auldb", {Kw::Ul, 0, true}},
    {"aulw", {Kw::Ul, 0, true}}, {"aulnone", {Kw::UlNone, 0, true}},
    // Words that stand for one character.
    {"lquote", {Kw::Char, u'\u2018'}}, {"rquote", {Kw::Char, u'\u2019'}},
    {"ldblquote", {Kw::Char, u'\u201C'}}, {"rdblquote", {Kw::Char, u'\u201D'}},
    {"bullet", {Kw::Char, u'\u2022'}}, {"endash", {Kw::Char, u'\u2013'}},
    {"emdash", {Kw::Char, u'\u2014'}}, {"enspace", {Kw::Char, u'\u2002'}},
    {"emspace", {Kw::Char, u'\u2003'}}, {"qmspace", {Kw::Char, u'\u2005'}},
    {"zwj", {Kw::Char, u'\u200D'}}, {"zwnj", {Kw::Char, u'\u200C'}},
};
// clang-format on

void AddEach(std::unordered_map<std::string_view, KwInfo>& table, std::string_view names,
             KwInfo info) {
    while (!names.empty()) {
        const std::size_t space = names.find(' ');
        table[names.substr(0, space)] = info;
        names = space == std::string_view::npos ? std::string_view() : names.substr(space + 1);
    }
}

}  // namespace

const KwInfo* FindKeyword(std::string_view name) {
    static const auto* table = [] {
        auto* words = new std::unordered_map<std::string_view, KwInfo>;
        AddEach(*words, kSkippedDestinations, {Kw::SkipDest});
        AddEach(*words, kUnderlines, {Kw::Ul});
        for (const Word& word : kWords) {
            (*words)[word.name] = word.info;
        }
        return words;
    }();
    const auto it = table->find(name);
    return it == table->end() ? nullptr : &it->second;
}

}  // namespace veyra::rtf::detail
