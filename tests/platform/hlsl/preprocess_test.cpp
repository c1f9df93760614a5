// D3DPreprocess: the source with its directives carried out, the defines applied and includes
// read through the ID3DInclude as D3DCompile reads them, line numbers kept by #line lines, and
// an error blob for what the preprocessor refuses.
#include <d3dcompiler.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>

#include "common/com_object.h"

namespace {

using platform::ComRef;

struct Preprocessed {
    HRESULT result;
    std::string text;
    std::string errors;
};

Preprocessed preprocess(const std::string& source, const D3D_SHADER_MACRO* defines = nullptr,
                        ID3DInclude* include = nullptr) {
    ID3DBlob* text = nullptr;
    ID3DBlob* errors = nullptr;
    const HRESULT result = D3DPreprocess(source.data(), source.size(), "shader.hlsl", defines, include, &text, &errors);
    const ComRef<ID3DBlob> textRef = ComRef<ID3DBlob>::adopt(text), errorRef = ComRef<ID3DBlob>::adopt(errors);
    EXPECT_EQ(result == S_OK, text != nullptr);
    return {result, text ? static_cast<const char*>(text->GetBufferPointer()) : "",
            errors ? static_cast<const char*>(errors->GetBufferPointer()) : ""};
}

std::string withoutSpaces(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }), text.end());
    return text;
}

// The file and line the text's #line directives give the first line holding `code`.
std::pair<std::string, int> sourceLineOf(const std::string& text, const std::string& code) {
    std::istringstream lines(text);
    std::string line, file;
    int number = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("#line ", 0) == 0) {
            std::istringstream directive(line.substr(6));
            directive >> number;
            std::string name;
            directive >> name;
            file = name.size() >= 2 ? name.substr(1, name.size() - 2) : file;
            continue;
        }
        if (line.find(code) != std::string::npos) return {file, number};
        ++number;
    }
    return {"", 0};
}

// Serves "inc.hlsli", which defines INNER, and "self.hlsli", which includes itself.
class Headers : public ID3DInclude {
public:
    HRESULT STDMETHODCALLTYPE Open(D3D_INCLUDE_TYPE, LPCSTR name, LPCVOID, LPCVOID* data, UINT* bytes) override {
        const std::string file = name;
        const char* text = file == "inc.hlsli" ? kInc : file == "self.hlsli" ? kSelf : nullptr;
        if (!text) return E_FAIL;
        *data = text;
        *bytes = UINT(std::strlen(text));
        ++opened;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Close(LPCVOID) override {
        ++closed;
        return S_OK;
    }
    static constexpr const char* kInc = "float helper;\n#define INNER 7\nfloat other = INNER;\n";
    static constexpr const char* kSelf = "#include \"self.hlsli\"\n";
    int opened = 0, closed = 0;
};

constexpr const char* kSource = "#define SCALE(x) ((x) * FACTOR)\n"
                                "// a comment\n"
                                "#ifdef UNSET\n"
                                "excluded;\n"
                                "#endif\n"
                                "#include \"inc.hlsli\"\n"
                                "float4 main() : SV_Target { return SCALE(1.0) + INNER; }\n";

TEST(D3DPreprocess, CarriesOutDirectivesAndKeepsTheLinesOfEveryFile) {
    Headers headers;
    const D3D_SHADER_MACRO defines[] = {{"FACTOR", "2.5"}, {nullptr, nullptr}};
    const Preprocessed p = preprocess(kSource, defines, &headers);
    ASSERT_EQ(p.result, S_OK) << p.errors;
    const std::string code = withoutSpaces(p.text);
    EXPECT_NE(code.find("return((1.0)*2.5)+7;"), std::string::npos) << p.text;
    EXPECT_NE(code.find("floatother=7;"), std::string::npos) << p.text;
    for (const char* gone : {"excluded", "a comment", "#define", "#include", "#ifdef", "SCALE", "FACTOR"}) {
        EXPECT_EQ(p.text.find(gone), std::string::npos) << gone << "\n" << p.text;
    }
    EXPECT_EQ(sourceLineOf(p.text, "main"), (std::pair<std::string, int>{"shader.hlsl", 7})) << p.text;
    EXPECT_EQ(sourceLineOf(p.text, "other"), (std::pair<std::string, int>{"inc.hlsli", 3})) << p.text;
    EXPECT_EQ(headers.opened, 1);
    EXPECT_EQ(headers.closed, 1);

    // The text compiles as its source does.
    ID3DBlob* compiled = nullptr;
    ASSERT_EQ(D3DCompile(p.text.data(), p.text.size(), "preprocessed.hlsl", nullptr, nullptr, "main", "ps_5_0", 0, 0,
                         &compiled, nullptr),
              S_OK);
    ComRef<ID3DBlob>::adopt(compiled);
}

TEST(D3DPreprocess, RefusesWhatThePreprocessorRefusesWithAnErrorBlob) {
    Headers headers;
    const struct {
        const char* name;
        std::string source;
        ID3DInclude* include;
        const char* where;  // in the errors
    } cases[] = {
        {"#error", "float a;\n\n#error stop here\n", nullptr, "shader.hlsl(3)"},
        {"an unterminated #if", "#if 1\nfloat a;\n", nullptr, "shader.hlsl"},
        {"#include without a handler", "#include \"inc.hlsli\"\n", nullptr, "inc.hlsli"},
        {"a file the handler does not have", "#include \"missing.hlsli\"\n", &headers, "missing.hlsli"},
        {"a file that includes itself", "#include \"self.hlsli\"\n", &headers, "self.hlsli"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Preprocessed p = preprocess(c.source, nullptr, c.include);
        EXPECT_EQ(p.result, E_FAIL);
        EXPECT_NE(p.errors.find("error"), std::string::npos) << p.errors;
        EXPECT_NE(p.errors.find(c.where), std::string::npos) << p.errors;
    }
    EXPECT_EQ(headers.opened, headers.closed);
}

TEST(D3DPreprocess, RejectsMissingArguments) {
    ID3DBlob* text = reinterpret_cast<ID3DBlob*>(0x1);
    ID3DBlob* errors = reinterpret_cast<ID3DBlob*>(0x1);
    EXPECT_EQ(D3DPreprocess(nullptr, 4, "shader.hlsl", nullptr, nullptr, &text, &errors), E_INVALIDARG);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(errors, nullptr);
    EXPECT_EQ(D3DPreprocess("float a;", 8, nullptr, nullptr, nullptr, nullptr, &errors), E_INVALIDARG);
}

}  // namespace
