#pragma once

#include <cstdint>
#include <string_view>

// The control words of RTF that the reader acts on.
namespace veyra::rtf::detail {

enum class Kw : std::uint8_t {
    SkipDest,  // a destination whose content is no text of the document
    FontTable,
    ColorTable,
    Upr,
    Ud,
    Field,  // \field, \fldrslt, \shppict: groups read as ordinary content
    Pict,   // a picture: its data, size and kind follow
    Rtf,
    Ansi,
    AnsiCpg,
    Mac,
    Pc,
    Pca,
    Deff,
    F,
    FCharset,
    Cpg,
    Red,
    Green,
    Blue,
    Fs,
    B,
    I,
    Ul,
    UlNone,
    Cf,
    V,
    Plain,
    Pard,
    InTbl,
    Ql,
    Qc,
    Qr,
    Qj,
    Par,
    Line,
    Tab,
    Cell,
    Row,
    Sect,
    U,
    Uc,
    Bin,
    Char,  // a word that stands for one character
    Ltrch,
    Rtlch,
    Loch,
    Dbch,
    PngBlip,   // picture data: PNG
    JpegBlip,  // picture data: JPEG
    PicW,      // the picture's size in pixels
    PicH,
    PicWGoal,  // the size it is shown at, in twips
    PicHGoal,
    PicScaleX,  // further scaling, in percent
    PicScaleY,
};

struct KwInfo {
    Kw kw;
    char16_t ch = 0;          // of Kw::Char
    bool associated = false;  // \ab for \b and so on
};

// The meaning of a control word; null for words the reader ignores.
const KwInfo* FindKeyword(std::string_view name);

}  // namespace veyra::rtf::detail
