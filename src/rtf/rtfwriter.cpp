#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <cmath>
#include <vector>

#include "core/data/codepage.h"
#include "rtf/documentfont.h"
#include "rtf/rtf.h"

namespace veyra::rtf {

namespace {

// The formatting of one run as it is written.
struct RunFormat {
    int font = 0;
    int halfPoints = 24;
    int color = 0;  // 0: automatic
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The document's font; "宋体", the program's own text font, when it names none (as before
// the application has set fonts up).
QString DefaultFamily(const QTextDocument& doc) {
    const QString family = doc.defaultFont().family();
    return family.isEmpty() ? QString::fromUtf8(kDocumentFont) : family;
}

QString FamilyOf(const QTextCharFormat& format, const QTextDocument& doc) {
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty() && !families.first().isEmpty()) {
        return families.first();
    }
    return DefaultFamily(doc);
}

int HalfPointsOf(const QTextCharFormat& format, const QTextDocument& doc) {
    double points = format.fontPointSize();
    if (points <= 0) {
        points = doc.defaultFont().pointSizeF();
    }
    if (points <= 0) {
        points = 12;
    }
    return std::clamp(static_cast<int>(std::lround(points * 2)), 2, 3276);
}

// The code page 936 bytes of a UTF-16 unit as one number (lead byte * 256 + trail byte),
// or 0 when the code page has no such character.
unsigned Cp936Code(QChar c) {
    if (c.isSurrogate()) {
        return 0;
    }
    return cp936::Encode(c).value_or(0);
}

void AppendHex(QByteArray& out, unsigned byte) {
    static const char kDigits[] = "0123456789abcdef";
    out.append("\\'");
    out.append(kDigits[(byte >> 4) & 0xF]);
    out.append(kDigits[byte & 0xF]);
}

// The bytes of a Cp936Code as \'xx, or "?" for no code.
void AppendFallback(QByteArray& out, unsigned code) {
    if (code == 0) {
        out.append('?');
    } else if (code > 0xFF) {
        AppendHex(out, code >> 8);
        AppendHex(out, code & 0xFF);
    } else {
        AppendHex(out, code);
    }
}

// A non-ASCII UTF-16 unit: \uN (signed 16-bit) and its code page 936 bytes as the
// fallback for readers without Unicode, or "?" when the code page lacks the character.
// `uc` is the \uc value in force in the current group; it is changed when needed.
void AppendUnicode(QByteArray& out, QChar c, int& uc) {
    const unsigned code = Cp936Code(c);
    const int fallbackBytes = code > 0xFF ? 2 : 1;
    if (fallbackBytes != uc) {
        uc = fallbackBytes;
        out.append("\\uc").append(QByteArray::number(uc));
    }
    const int value = c.unicode();
    out.append("\\u").append(QByteArray::number(value > 32767 ? value - 65536 : value));
    AppendFallback(out, code);
}

// Text of a run or a font name. `uc` as for AppendUnicode.
void AppendText(QByteArray& out, const QString& text, int& uc) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
            case u'\\':
            case u'{':
            case u'}':
                out.append('\\').append(static_cast<char>(u));
                continue;
            case u'\t':
                out.append("\\tab ");
                continue;
            case 0x2028:  // line break inside a paragraph
            case u'\n':
            case 0x2029:
                out.append("\\line ");
                continue;
            case 0x00A0:
                out.append("\\~");
                continue;
            case 0x00AD:
                out.append("\\-");
                continue;
            case 0x2011:
                out.append("\\_");
                continue;
            case 0xFFFC:  // an embedded object (image) has no text
                continue;
            default:
                break;
        }
        if (u < 0x20) {
            continue;
        }
        if (u < 0x7F) {
            out.append(static_cast<char>(u));
        } else {
            AppendUnicode(out, c, uc);
        }
    }
}

// A font name in the font table: ASCII as is, everything else as code page 936 bytes,
// which \fcharset134 declares.
void AppendFontName(QByteArray& out, const QString& name) {
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == u';' || u == u'{' || u == u'}' || u == u'\\' || u < 0x20) {
            continue;  // cannot stand in a font table entry
        }
        if (u < 0x7F) {
            out.append(static_cast<char>(u));
            continue;
        }
        AppendFallback(out, Cp936Code(c));
    }
}

// The picture of an image format, from the document's resources; null when it has none.
QImage PictureOf(const QTextDocument& doc, const QTextImageFormat& format) {
    const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(format.name()));
    switch (resource.typeId()) {
        case QMetaType::QImage:
            return resource.value<QImage>();
        case QMetaType::QPixmap:
            return resource.value<QPixmap>().toImage();
        case QMetaType::QByteArray:
            return QImage::fromData(resource.toByteArray());
        default:
            return {};
    }
}

// A picture as {\pict\pngblip ...}: its pixel size, the size it is shown at in twips, and
// the PNG data in hex, 128 digits a line.
void AppendPicture(QByteArray& out, const QImage& image, const QTextImageFormat& format) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return;
    }
    const double ratio = image.devicePixelRatio();
    const double width = format.width() > 0 ? format.width() : image.width() / ratio;
    const double height = format.height() > 0 ? format.height() : image.height() / ratio;
    out.append("{\\pict\\pngblip\\picw").append(QByteArray::number(image.width()));
    out.append("\\pich").append(QByteArray::number(image.height()));
    out.append("\\picwgoal").append(QByteArray::number(std::lround(width * 15)));
    out.append("\\pichgoal").append(QByteArray::number(std::lround(height * 15)));
    const QByteArray hex = png.toHex();
    for (qsizetype k = 0; k < hex.size(); k += 128) {
        out.append('\n').append(hex.mid(k, 128));
    }
    out.append("}");
}

const char* AlignmentWord(Qt::Alignment alignment) {
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter) {
        return "\\qc";
    }
    if (horizontal & Qt::AlignJustify) {
        return "\\qj";
    }
    if (horizontal & (Qt::AlignRight)) {
        return "\\qr";
    }
    return "\\ql";
}

}  // namespace

QByteArray WriteRtf(const QTextDocument& doc) {
    // The font and colour tables hold what the runs use; font 0 is the document's font.
    QStringList fonts{DefaultFamily(doc)};
    std::vector<QRgb> colors;
    auto fontIndex = [&fonts](const QString& family) {
        qsizetype index = fonts.indexOf(family);
        if (index < 0) {
            index = fonts.size();
            fonts.append(family);
        }
        return static_cast<int>(index);
    };
    auto colorIndex = [&colors](const QTextCharFormat& format) {
        if (format.foreground().style() == Qt::NoBrush) {
            return 0;
        }
        const QRgb rgb = format.foreground().color().rgb() | 0xFF000000u;
        for (std::size_t k = 0; k < colors.size(); ++k) {
            if (colors[k] == rgb) {
                return static_cast<int>(k + 1);
            }
        }
        colors.push_back(rgb);
        return static_cast<int>(colors.size());
    };
    auto runFormat = [&](const QTextCharFormat& format) {
        RunFormat run;
        run.font = fontIndex(FamilyOf(format, doc));
        run.halfPoints = HalfPointsOf(format, doc);
        run.color = colorIndex(format);
        run.bold = format.fontWeight() > QFont::Medium;
        run.italic = format.fontItalic();
        run.underline = format.fontUnderline();
        return run;
    };

    QByteArray body;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        body.append("\\pard\\plain").append(AlignmentWord(block.blockFormat().alignment()));
        body.append(' ');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.text().isEmpty()) {
                continue;
            }
            if (fragment.charFormat().isImageFormat()) {
                const QTextImageFormat format = fragment.charFormat().toImageFormat();
                const QImage picture = PictureOf(doc, format);
                if (!picture.isNull()) {
                    // One picture per object character of the fragment.
                    for (qsizetype k = 0;
                         k < fragment.text().count(QChar::ObjectReplacementCharacter); ++k) {
                        AppendPicture(body, picture, format);
                    }
                }
                continue;
            }
            const RunFormat run = runFormat(fragment.charFormat());
            // The font twice: for Latin text, and (\dbch\af) for Chinese text, which word
            // processors give a font of its own.
            const QByteArray font = QByteArray::number(run.font);
            body.append("{\\f").append(font).append("\\dbch\\af").append(font);
            body.append("\\fs").append(QByteArray::number(run.halfPoints));
            if (run.bold) {
                body.append("\\b");
            }
            if (run.italic) {
                body.append("\\i");
            }
            if (run.underline) {
                body.append("\\ul");
            }
            if (run.color != 0) {
                body.append("\\cf").append(QByteArray::number(run.color));
            }
            body.append(' ');
            int uc = 1;  // the document's \uc1; a group's change ends with the group
            AppendText(body, fragment.text(), uc);
            body.append('}');
        }
        body.append("\\par\n");
    }

    QByteArray out("{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\\deflang2052\n{\\fonttbl");
    for (qsizetype k = 0; k < fonts.size(); ++k) {
        out.append("{\\f").append(QByteArray::number(k)).append("\\fnil\\fcharset134 ");
        AppendFontName(out, fonts[k]);
        out.append(";}");
    }
    out.append("}\n{\\colortbl;");
    for (const QRgb rgb : colors) {
        out.append("\\red").append(QByteArray::number(qRed(rgb)));
        out.append("\\green").append(QByteArray::number(qGreen(rgb)));
        out.append("\\blue").append(QByteArray::number(qBlue(rgb)));
        out.append(';');
    }
    out.append("}\n");
    out.append(body);
    out.append("}\n");
    return out;
}

}  // namespace veyra::rtf
