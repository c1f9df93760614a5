// Feeds arbitrary HLSL to D3DCompile, and when the first byte's top bit is set to D3DPreprocess
// as well. The first byte picks the profile, the second the entry point and the include handler,
// and the rest is the source. Whatever the input, the answer is
// S_OK with a shader, or E_FAIL with an error blob that says what went wrong; anything else
// (another code, a crash, a hang) is a fault. The front end itself runs in its own process, so
// the crashes this looks for are the program's.
#include <d3dcompiler.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::array<const char*, 12> kProfiles = {"vs_5_0", "ps_5_0", "gs_5_0", "hs_5_0", "ds_5_0", "cs_5_0",
                                                   "vs_4_0", "ps_4_1", "gs_4_0", "cs_4_0", "xx_5_0", "ps_9_9"};
constexpr std::array<const char*, 4> kEntryPoints = {"main", "VSMain", "PSMain", "emitRow"};

// Every included file is the same small header, so that includes nest as deep as the source
// makes them.
class OneHeader : public ID3DInclude {
public:
    HRESULT STDMETHODCALLTYPE Open(D3D_INCLUDE_TYPE, LPCSTR name, LPCVOID, LPCVOID* data, UINT* size) override {
        if (std::strcmp(name, "missing.h") == 0) return E_FAIL;
        *data = kText;
        *size = sizeof kText - 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Close(LPCVOID) override { return S_OK; }

private:
    static constexpr char kText[] = "#ifndef ONCE\n#define ONCE\nfloat4 shared(float4 v) { return v * 2; }\n#endif\n";
};

// S_OK with a blob, or E_FAIL with an error blob that names an error; anything else aborts.
void expectAnswer(HRESULT result, ID3DBlob* output, ID3DBlob* errors) {
    if (result == S_OK) {
        if (!output || output->GetBufferSize() == 0) std::abort();
    } else if (result == E_FAIL) {
        if (output || !errors || errors->GetBufferSize() < 2) std::abort();
        const char* text = static_cast<const char*>(errors->GetBufferPointer());
        if (text[errors->GetBufferSize() - 1] != '\0' || !std::strstr(text, "error")) std::abort();
    } else {
        std::abort();
    }
    if (output) output->Release();
    if (errors) errors->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static OneHeader header;
    const char* profile = kProfiles[data[0] % kProfiles.size()];
    const char* entryPoint = kEntryPoints[data[1] % kEntryPoints.size()];
    ID3DInclude* include = (data[1] >> 4) % 3 == 0   ? nullptr
                           : (data[1] >> 4) % 3 == 1 ? &header
                                                     : D3D_COMPILE_STANDARD_FILE_INCLUDE;
    const D3D_SHADER_MACRO defines[] = {{"FUZZ", "1"}, {nullptr, nullptr}};
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    const HRESULT result =
        D3DCompile(data + 2, size - 2, "fuzz.hlsl", defines, include, entryPoint, profile, 0, 0, &code, &errors);
    expectAnswer(result, code, errors);
    if (data[0] & 0x80) {
        ID3DBlob* text = nullptr;
        errors = nullptr;
        expectAnswer(D3DPreprocess(data + 2, size - 2, "fuzz.hlsl", defines, include, &text, &errors), text, errors);
    }
    return 0;
}
