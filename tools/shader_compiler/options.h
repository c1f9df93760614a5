// fxc's command line: options start with / or -, take their value attached (/Tps_5_0) or as
// the next argument (/T ps_5_0), and anything else is the input file. An argument that starts
// with / and names no option is taken as a path, since Linux paths start with /.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fxc {

struct Options {
    std::string input;
    std::string profile;               // /T
    std::string entryPoint = "main";   // /E
    std::string objectFile;            // /Fo
    std::string headerFile;            // /Fh
    std::string listingFile;           // /Fc
    std::string errorFile;             // /Fe: errors and warnings also go there
    std::string preprocessFile;        // /P: only preprocess, to this file
    std::string variableName;          // /Vn; empty: g_<entry point>
    std::vector<std::pair<std::string, std::string>> defines;  // /D name[=value]
    std::vector<std::string> includeDirectories;              // /I
    std::uint32_t flags = 0;           // the D3DCOMPILE_* flags the options stand for
    bool warningsAreErrors = false;    // /WX
    bool noLogo = false;               // /nologo
    bool stripReflection = false;      // /Qstrip_reflect
    bool stripDebug = false;           // /Qstrip_debug
    bool help = false;                 // /? or /help
};

// Nothing, with the complaint in `error`, for an unknown option, a missing value or input.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error);

extern const char kUsage[];

}  // namespace fxc
