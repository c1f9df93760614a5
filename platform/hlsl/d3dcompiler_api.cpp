// D3DCompile, D3DPreprocess and the file/blob helpers of the D3DCompiler API.
#include <d3dcompiler.h>

#include <algorithm>
#include <map>
#include <vector>

#include "common/wide_string.h"
#include "common/windows_path.h"
#include "hlsl/blob.h"
#include "hlsl/compile_cache.h"
#include "hlsl/compiler.h"
#include "hlsl/container.h"
#include "hlsl/include_limits.h"
#include "hlsl/isolated_front_end.h"
#include "hlsl/source_file.h"

namespace {

using platform::hlsl::CachedCompile;
using platform::hlsl::CompileCache;
using platform::hlsl::CompileRequest;
using platform::hlsl::CompileSettings;
using platform::hlsl::IncludeHandler;

// Routes #include through an application's ID3DInclude. As fxc does, each file stays open until
// the compile is done, and a nested #include names the data of the file it stands in as its
// parent, which handlers use to resolve names relative to that file.
class ApplicationIncludeHandler : public IncludeHandler {
public:
    explicit ApplicationIncludeHandler(ID3DInclude* include) : include(include) {}
    ~ApplicationIncludeHandler() override {
        for (auto opened = openedData.rbegin(); opened != openedData.rend(); ++opened) include->Close(*opened);
    }
    ApplicationIncludeHandler(const ApplicationIncludeHandler&) = delete;
    ApplicationIncludeHandler& operator=(const ApplicationIncludeHandler&) = delete;

    std::optional<std::string> open(const std::string& name, const std::string& includingSource,
                                    bool systemInclude) override {
        const auto parent = dataByName.find(includingSource);
        LPCVOID data = nullptr;
        UINT size = 0;
        if (FAILED(include->Open(systemInclude ? D3D_INCLUDE_SYSTEM : D3D_INCLUDE_LOCAL, name.c_str(),
                                 parent == dataByName.end() ? nullptr : parent->second, &data, &size)) ||
            !data) {
            failure = "the include handler cannot open '" + name + "'";
            return std::nullopt;
        }
        openedData.push_back(data);
        dataByName[name] = data;
        if (size > platform::hlsl::kMaxIncludeFileBytes) {
            failure = "'" + name + "' is larger than " + std::to_string(platform::hlsl::kMaxIncludeFileBytes >> 20) +
                      " MB";
            return std::nullopt;
        }
        return std::string(static_cast<const char*>(data), size);
    }
    std::string whyNotOpened() const override { return failure; }

private:
    ID3DInclude* include;
    std::vector<LPCVOID> openedData;
    std::map<std::string, LPCVOID> dataByName;
    std::string failure;
};

// What an ID3DInclude argument stands for: no includes, fxc's standard file handler, or the
// application's own handler.
class IncludeArgument {
public:
    explicit IncludeArgument(ID3DInclude* include) : include(include), applicationIncludes(include) {}

    IncludeHandler* handler() {
        if (include == D3D_COMPILE_STANDARD_FILE_INCLUDE) return &fileIncludes;
        return include ? &applicationIncludes : nullptr;
    }
    // How the compile cache tells the kinds apart.
    const char* mode() const {
        if (include == D3D_COMPILE_STANDARD_FILE_INCLUDE) return "files";
        return include ? "application" : "none";
    }

private:
    ID3DInclude* include;
    platform::hlsl::FileIncludeHandler fileIncludes;
    ApplicationIncludeHandler applicationIncludes;
};

void addDefines(const D3D_SHADER_MACRO* defines, CompileRequest& request) {
    for (const D3D_SHADER_MACRO* define = defines; define && define->Name; ++define) {
        request.defines.emplace_back(define->Name, define->Definition ? define->Definition : "1");
    }
}

// A regular file of bounded size (see source_file.h).
std::optional<std::string> readWholeFile(LPCWSTR path) {
    return platform::hlsl::readSourceFile(platform::resolveWindowsPath(path).hostPath,
                                          platform::hlsl::kMaxSourceFileBytes)
        .text;
}

// A source handed over with its length may count the string's terminating NUL, as a length
// taken from a file or a sizeof often does: the source ends at its first NUL.
std::string sourceText(LPCVOID data, SIZE_T size) {
    const char* text = static_cast<const char*>(data);
    return std::string(text, std::find(text, text + size, '\0'));
}

// Hands out a compile's container and messages as D3DCompile does.
HRESULT deliver(const CachedCompile& result, ID3DBlob** code, ID3DBlob** errors) {
    if (errors && !result.messages.empty()) *errors = platform::hlsl::createTextBlob(result.messages);
    *code = platform::hlsl::createBlob(result.container.data(), result.container.size());
    return *code ? S_OK : E_OUTOFMEMORY;
}

HRESULT compile(const std::string& source, const std::string& sourceName, const D3D_SHADER_MACRO* defines,
                ID3DInclude* include, LPCSTR entryPoint, LPCSTR target, UINT flags1, UINT flags2, ID3DBlob** code,
                ID3DBlob** errors) {
    const std::optional<platform::hlsl::ShaderStage> stage = platform::hlsl::stageFromProfile(target);
    if (!stage) {
        if (errors) *errors = platform::hlsl::createTextBlob(sourceName + ": error: invalid target '" + target + "'\n");
        return E_FAIL;
    }
    CompileRequest request;
    request.source = source;
    request.sourceName = sourceName;
    request.entryPoint = entryPoint;
    request.stage = *stage;
    request.profile = target;
    platform::hlsl::applyCompileFlags(flags1, request);
    addDefines(defines, request);
    IncludeArgument includes(include);
    request.includes = includes.handler();
    CompileSettings settings{target, flags1, flags2, includes.mode()};

    const std::optional<CompileCache> cache = CompileCache::open();
    if (cache) {
        if (const std::optional<CachedCompile> stored = cache->load(request, settings)) {
            return deliver(*stored, code, errors);
        }
    }
    // The compile sees includes through a recorder, so the cache entry can name what it read.
    CompileRequest recordedRequest = request;
    std::optional<platform::hlsl::RecordingIncludeHandler> recorder;
    if (request.includes) {
        recorder.emplace(*request.includes);
        recordedRequest.includes = &*recorder;
    }
    platform::hlsl::CompileResult compiled =
        platform::hlsl::compileHlsl(recordedRequest, platform::hlsl::compileToSpirvIsolated);
    if (!compiled.shader) {
        if (errors && !compiled.messages.empty()) *errors = platform::hlsl::createTextBlob(compiled.messages);
        return E_FAIL;
    }
    platform::hlsl::ContainerOptions options;
    options.model = platform::hlsl::shaderModelFromProfile(target);
    options.compileFlags = flags1;
    const CachedCompile result{platform::hlsl::writeContainer(*compiled.shader, options), std::move(compiled.messages)};
    if (cache) {
        cache->store(request, settings, recorder ? recorder->records() : std::vector<platform::hlsl::IncludeRecord>{},
                     result);
    }
    return deliver(result, code, errors);
}

HRESULT preprocess(const std::string& source, const std::string& sourceName, const D3D_SHADER_MACRO* defines,
                   ID3DInclude* include, ID3DBlob** text, ID3DBlob** errors) {
    CompileRequest request;
    request.source = source;
    request.sourceName = sourceName;
    addDefines(defines, request);
    IncludeArgument includes(include);
    request.includes = includes.handler();
    const platform::hlsl::PreprocessResult result =
        platform::hlsl::preprocessHlsl(request, platform::hlsl::preprocessIsolated);
    if (errors && !result.messages.empty()) *errors = platform::hlsl::createTextBlob(result.messages);
    if (!result.text) return E_FAIL;
    *text = platform::hlsl::createTextBlob(*result.text);
    return *text ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

HRESULT WINAPI D3DPreprocess(LPCVOID pSrcData, SIZE_T SrcDataSize, LPCSTR pSourceName, const D3D_SHADER_MACRO* pDefines,
                             ID3DInclude* pInclude, ID3DBlob** ppCodeText, ID3DBlob** ppErrorMsgs) {
    if (ppCodeText) *ppCodeText = nullptr;
    if (ppErrorMsgs) *ppErrorMsgs = nullptr;
    if (!pSrcData || !ppCodeText) return E_INVALIDARG;
    try {
        return preprocess(sourceText(pSrcData, SrcDataSize), pSourceName ? pSourceName : "source", pDefines, pInclude,
                          ppCodeText, ppErrorMsgs);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT WINAPI D3DCompile(LPCVOID pSrcData, SIZE_T SrcDataSize, LPCSTR pSourceName, const D3D_SHADER_MACRO* pDefines,
                          ID3DInclude* pInclude, LPCSTR pEntrypoint, LPCSTR pTarget, UINT Flags1, UINT Flags2,
                          ID3DBlob** ppCode, ID3DBlob** ppErrorMsgs) {
    if (ppCode) *ppCode = nullptr;
    if (ppErrorMsgs) *ppErrorMsgs = nullptr;
    if (!pSrcData || !pTarget || !pEntrypoint || !ppCode) return E_INVALIDARG;
    try {
        return compile(sourceText(pSrcData, SrcDataSize), pSourceName ? pSourceName : "source", pDefines, pInclude, pEntrypoint, pTarget, Flags1,
                       Flags2, ppCode, ppErrorMsgs);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT WINAPI D3DCompileFromFile(LPCWSTR pFileName, const D3D_SHADER_MACRO* pDefines, ID3DInclude* pInclude,
                                  LPCSTR pEntrypoint, LPCSTR pTarget, UINT Flags1, UINT Flags2, ID3DBlob** ppCode,
                                  ID3DBlob** ppErrorMsgs) {
    if (ppCode) *ppCode = nullptr;
    if (ppErrorMsgs) *ppErrorMsgs = nullptr;
    if (!pFileName || !pTarget || !pEntrypoint || !ppCode) return E_INVALIDARG;
    try {
        const std::optional<std::string> source = readWholeFile(pFileName);
        if (!source) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        return compile(std::string(source->c_str()), platform::utf8FromWide(pFileName), pDefines, pInclude, pEntrypoint, pTarget, Flags1,
                       Flags2, ppCode, ppErrorMsgs);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT WINAPI D3DCreateBlob(SIZE_T Size, ID3DBlob** ppBlob) {
    if (!ppBlob) return E_INVALIDARG;
    *ppBlob = platform::hlsl::createBlob(nullptr, Size);
    return *ppBlob ? S_OK : E_OUTOFMEMORY;
}

HRESULT WINAPI D3DReadFileToBlob(LPCWSTR pFileName, ID3DBlob** ppContents) {
    if (ppContents) *ppContents = nullptr;
    if (!pFileName || !ppContents) return E_INVALIDARG;
    try {
        const std::optional<std::string> contents = readWholeFile(pFileName);
        if (!contents) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        *ppContents = platform::hlsl::createBlob(contents->data(), contents->size());
        return *ppContents ? S_OK : E_OUTOFMEMORY;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT WINAPI D3DCompile2(LPCVOID pSrcData, SIZE_T SrcDataSize, LPCSTR pSourceName, const D3D_SHADER_MACRO* pDefines,
                           ID3DInclude* pInclude, LPCSTR pEntrypoint, LPCSTR pTarget, UINT Flags1, UINT Flags2,
                           UINT SecondaryDataFlags, LPCVOID pSecondaryData, SIZE_T SecondaryDataSize,
                           ID3DBlob** ppCode, ID3DBlob** ppErrorMsgs) {
    // Secondary data serves effect-group merging and the D3DCOMPILE_SECDATA_* modes, which only
    // apply to effects; a shader compile ignores it, but a size without data is an error.
    (void)SecondaryDataFlags;
    if (SecondaryDataSize > 0 && !pSecondaryData) {
        if (ppCode) *ppCode = nullptr;
        if (ppErrorMsgs) *ppErrorMsgs = nullptr;
        return E_INVALIDARG;
    }
    return D3DCompile(pSrcData, SrcDataSize, pSourceName, pDefines, pInclude, pEntrypoint, pTarget, Flags1, Flags2,
                      ppCode, ppErrorMsgs);
}
