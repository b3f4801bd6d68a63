#include "core/data/scramble.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "core/data/codepage.h"

namespace veyra {

namespace {

constexpr std::uint16_t kScrambleKey = 58;

// Where each UTF-16 unit goes when scrambled; built once from the code page.
class ScrambleTable {
public:
    ScrambleTable() {
        for (std::size_t i = 0; i < map_.size(); ++i) {
            map_[i] = static_cast<char16_t>(i);
        }
        // Codes whose character converts back to the same code.
        std::map<std::uint16_t, char16_t> valid;
        auto consider = [&](std::uint16_t code) {
            const auto c = cp936::Decode(code);
            if (c && cp936::Encode(*c) == code) {
                valid.emplace(code, c->unicode());
            }
        };
        for (std::uint16_t code = 0; code <= 0xFF; ++code) {
            consider(code);
        }
        for (std::uint16_t lead = 0x81; lead <= 0xFE; ++lead) {
            for (std::uint16_t trail = 0x40; trail <= 0xFE; ++trail) {
                consider(static_cast<std::uint16_t>(lead << 8 | trail));
            }
        }
        // Scrambled codes that name no character get private-use carriers, in code order,
        // skipping private-use characters that the code page itself uses.
        std::vector<std::uint16_t> orphans;
        for (const auto& [code, unit] : valid) {
            const std::uint16_t target = code ^ kScrambleKey;
            if (!valid.count(target)) {
                orphans.push_back(target);
            }
        }
        std::sort(orphans.begin(), orphans.end());
        char16_t carrier = 0xE000;
        std::map<std::uint16_t, char16_t> carriers;
        for (const std::uint16_t orphan : orphans) {
            while (cp936::Encode(QChar(carrier))) {
                ++carrier;
            }
            carriers.emplace(orphan, carrier);
            map_[carrier] = valid.at(orphan ^ kScrambleKey);
            ++carrier;
        }
        for (const auto& [code, unit] : valid) {
            const std::uint16_t target = code ^ kScrambleKey;
            const auto hit = valid.find(target);
            map_[unit] = hit != valid.end() ? hit->second : carriers.at(target);
        }
    }

    QChar operator()(QChar c) const { return QChar(map_[c.unicode()]); }

private:
    std::array<char16_t, 0x10000> map_{};
};

const ScrambleTable& table() {
    static const ScrambleTable instance;
    return instance;
}

}  // namespace

QString ReverseText(const QString& text) {
    // By character: a surrogate pair (a character outside the BMP) keeps its order.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = text.size(); i > 0; --i) {
        const QChar c = text.at(i - 1);
        if (c.isLowSurrogate() && i > 1 && text.at(i - 2).isHighSurrogate()) {
            out.append(text.at(i - 2));
            out.append(c);
            --i;
        } else {
            out.append(c);
        }
    }
    return out;
}

QString ScrambleText(const QString& text) {
    QString out = ReverseText(text);
    const ScrambleTable& map = table();
    for (QChar& c : out) {
        c = map(c);
    }
    return out;
}

}  // namespace veyra
