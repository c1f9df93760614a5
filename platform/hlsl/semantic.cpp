#include "hlsl/semantic.h"

#include <cctype>
#include <map>
#include <utility>

namespace platform::hlsl {

Semantic parseSemantic(const std::string& text) {
    Semantic semantic;
    std::size_t digits = text.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1]))) --digits;
    for (std::size_t i = 0; i < digits; ++i) {
        semantic.name += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    }
    // An index too long to be meaningful is kept as part of the name rather than overflowing.
    if (digits < text.size() && text.size() - digits <= 6) {
        semantic.index = static_cast<std::uint32_t>(std::stoul(text.substr(digits)));
    } else {
        semantic.name += text.substr(digits);
    }
    return semantic;
}

std::string locationMacro(VaryingDirection direction, const std::string& semanticName, std::uint32_t semanticIndex) {
    return std::string(direction == VaryingDirection::Input ? "LOCATION_IN_" : "LOCATION_OUT_") + semanticName + "_" +
           std::to_string(semanticIndex);
}

std::string boundaryLocationDefinitions(VaryingDirection direction, const std::vector<SignatureElement>& upstreamOutputs,
                                        const std::vector<SignatureElement>& downstreamInputs) {
    std::map<std::pair<std::string, std::uint32_t>, std::uint32_t> slotsBySemantic;
    for (const std::vector<SignatureElement>* elements : {&upstreamOutputs, &downstreamInputs}) {
        for (const SignatureElement& element : *elements) {
            if (element.systemValue) continue;
            std::uint32_t& slots = slotsBySemantic[{element.semanticName, element.semanticIndex}];
            if (element.locationCount > slots) slots = element.locationCount;
        }
    }
    std::string definitions;
    std::uint32_t next = 0;
    for (const auto& [semantic, slots] : slotsBySemantic) {
        definitions += "#define " + locationMacro(direction, semantic.first, semantic.second) + " " +
                       std::to_string(next) + "\n";
        next += slots;
    }
    return definitions;
}

}  // namespace platform::hlsl
