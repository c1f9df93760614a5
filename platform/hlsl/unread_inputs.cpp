#include "hlsl/unread_inputs.h"

#include <algorithm>

namespace platform::hlsl {
namespace {

bool sameInput(const SignatureElement& a, const SignatureElement& b) {
    return a.semanticName == b.semanticName && a.semanticIndex == b.semanticIndex && a.perPatch == b.perPatch;
}

bool overlaps(const SignatureElement& a, const SignatureElement& b) {
    return !a.systemValue && !b.systemValue && a.location < b.location + b.locationCount &&
           b.location < a.location + a.locationCount;
}

}  // namespace

std::vector<SignatureElement> withUnreadInputs(const std::vector<SignatureElement>& read,
                                               const std::vector<SignatureElement>& declared) {
    for (const SignatureElement& element : read) {
        if (std::none_of(declared.begin(), declared.end(),
                         [&](const SignatureElement& d) { return sameInput(d, element); })) {
            return read;
        }
    }
    std::uint32_t nextFree = 0;
    for (const SignatureElement& element : read) {
        if (!element.systemValue) nextFree = std::max(nextFree, element.location + element.locationCount);
    }
    std::vector<SignatureElement> inputs;
    for (const SignatureElement& input : declared) {
        if (std::any_of(inputs.begin(), inputs.end(), [&](const SignatureElement& e) { return sameInput(e, input); })) {
            continue;  // declared twice, by the control-point and the patch-constant function
        }
        const auto found =
            std::find_if(read.begin(), read.end(), [&](const SignatureElement& e) { return sameInput(e, input); });
        if (found != read.end()) {
            inputs.push_back(*found);
            continue;
        }
        SignatureElement unread = input;
        unread.read = false;
        unread.variableName.clear();
        const auto clashes = [&](const SignatureElement& e) { return overlaps(e, unread); };
        if (std::any_of(read.begin(), read.end(), clashes) || std::any_of(inputs.begin(), inputs.end(), clashes)) {
            unread.location = nextFree;
        }
        if (!unread.systemValue) nextFree = std::max(nextFree, unread.location + unread.locationCount);
        inputs.push_back(std::move(unread));
    }
    return inputs;
}

}  // namespace platform::hlsl
