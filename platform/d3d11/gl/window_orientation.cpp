#include "d3d11/gl/window_orientation.h"

namespace platform::d3d11 {
namespace {

constexpr const char* kNegateY = "gl_Position.y = -gl_Position.y; ";

std::string insertBeforeEach(std::string text, const std::string& call, const std::string& statement) {
    for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + statement.size() + call.size())) {
        text.insert(at, statement);
    }
    return text;
}

}  // namespace

std::string withClipSpaceYNegated(const std::string& glsl, hlsl::ShaderStage stage) {
    if (stage == hlsl::ShaderStage::Geometry) {
        // Each emitted vertex takes the position as it stands at the call.
        std::string source = insertBeforeEach(glsl, "EmitVertex();", kNegateY);
        return insertBeforeEach(source, "EmitStreamVertex(", kNegateY);
    }
    const std::size_t main = glsl.find("void main()");
    if (main == std::string::npos) return glsl;
    std::string source = glsl;
    source.replace(main, std::string("void main()").size(), "void unmirrored_main()");
    return source + "void main()\n{\n    unmirrored_main();\n    " + kNegateY + "\n}\n";
}

}  // namespace platform::d3d11
