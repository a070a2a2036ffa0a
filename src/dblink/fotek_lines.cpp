#include "dblink/fotek_lines.h"

#include "common/text_utils.h"

#include <algorithm>

namespace bildax::dblink {

std::vector<std::string> suchauftrag(std::string_view befehl, std::string_view argument,
                                     std::string_view antwortThema) {
    return {std::string(befehl), std::string(argument), std::string(kReplyService),
            std::string(antwortThema)};
}

MotivInfo MotivInfo::ausAntwort(const std::vector<std::string>& lines) {
    MotivInfo info;
    // Comparing i + 1 keeps an empty answer from underflowing; three lines fill values 0 and 1
    // only.
    for (std::size_t i = 0; i < kCount && i + 1 < lines.size(); ++i) {
        info.werte[i] = lines[i + 1];
    }
    return info;
}

std::vector<std::string> treffer(const std::vector<std::string>& lines) {
    // Below two lines the range under this check would run backwards; five lines give three hits.
    if (lines.size() <= 2) {
        return {};
    }
    return {lines.begin() + 1, lines.end() - 1};
}

Vorschauart vorschauart(std::string_view name) {
    const std::string extension = upperExtension(name);
    if (extension == ".BMP") {
        return Vorschauart::Bitmap;
    }
    if (extension == ".ICO") {
        return Vorschauart::Icon;
    }
    if (extension == ".WMF") {
        return Vorschauart::Metafile;
    }
    return Vorschauart::Keine;
}

} // namespace bildax::dblink
