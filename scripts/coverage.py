#!/usr/bin/env python3
"""Writes docs/coverage.md: every function and interface method the layer's headers declare, by
family, header and interface, with its state and the tests that call it.

The declarations come from the headers as the compiler sees them (preprocessed, so macros that
declare families of calls are expanded). A declaration's state comes from its implementation in
platform/:
  served          - implemented (or defined inline in the header);
  served, limited - implemented, but some arguments are refused with E_NOTIMPL, the refusals'
                    messages naming what is not offered;
  refused         - implemented as a refusal with the documented code for what cannot exist here;
  not served      - an interface declared for programs that ask for it and fall back when
                    QueryInterface answers E_NOINTERFACE, or CoCreateInstance
                    REGDB_E_CLASSNOTREG, as an older Windows or one without the component does;
  declared only   - declared, with nothing behind it (a program that calls it does not link).
Calls that porters look for but the headers do not declare are listed as not declared.

  scripts/coverage.py            writes docs/coverage.md
  scripts/coverage.py --check    fails, showing the difference, when docs/coverage.md is stale
"""
import argparse
import difflib
import os
import re
import subprocess
import sys
import tempfile
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = os.path.join(ROOT, "platform", "include")
OUTPUT = os.path.join(ROOT, "docs", "coverage.md")

# Calls programs are known to look for, reported as not declared while no header declares them.
SOUGHT = [
    "CreateFile2", "CreateFileW", "ReadFile", "WriteFile", "GetFileSizeEx", "FindFirstFileW",
    "CreateThread", "WaitForSingleObject", "InitializeCriticalSection", "MultiByteToWideChar",
    "WideCharToMultiByte", "FormatMessageW", "GetMonitorInfoW", "EnumDisplaySettingsW",
    "SetWindowLongPtrW", "GetWindowLongPtrW", "CoInitializeEx", "CoCreateInstance", "D3DReflect",
    "D3DGetBlobPart", "D3DDisassemble", "D3DStripShader", "VSSetConstantBuffers1",
    "XInputGetState",
]

# What the program itself supplies: its entry point and the callbacks it hands the layer.
PROGRAM_SUPPLIED = {"WinMain", "wWinMain", "ID3DInclude"}

REFUSALS = ("E_NOTIMPL", "DXGI_ERROR_UNSUPPORTED", "DXGI_ERROR_NOT_CURRENTLY_AVAILABLE")


FAMILIES_BY_HEADER = [
    ("DirectXMath and DirectXCollision", r"^(directxmath/|directxcollision/|DirectX(Math|Colors|Collision|PackedVector)\.h)"),
    ("Texture loaders", r"^(DDS|WIC)TextureLoader\.h$"),
    ("COM and WIC", r"^(wincodec|combaseapi|objbase|objidl|propidl|oleauto|oaidl|msctf|unknwn|wrl)"),
    ("Win32 windowing", r"^(winuser|windowsx|wingdi|dwmapi|imm|commctrl|commdlg)"),
    ("Win32 files", r"^(fileapi|handleapi)\.h$"),
    ("Win32 threads and synchronisation", r"^(synchapi|processthreadsapi|interlockedapi|process)\.h$"),
    ("Win32 modules", r"^libloaderapi\.h$"),
    ("Win32 strings and errors", r"^(winnls|format_message|winerror|local_memory|global_memory)\.h$"),
    ("MSVC run time", r"^(msvc_crt|tchar|crtdbg)"),
    ("XInput", r"^xinput\.h$"),
]


def family_of(header, interface):
    """The table a declaration is listed in."""
    name = interface or ""
    for family, pattern in FAMILIES_BY_HEADER:
        if re.search(pattern, header):
            return family
    if header.startswith("dxgi") or name.startswith("IDXGI"):
        return "DXGI"
    if header in ("d3dcompiler.h", "d3d11shader.h", "d3dcommon.h", "d3dcommon_shader.h") or name.startswith(
            ("ID3DBlob", "ID3D10Blob", "ID3DInclude", "ID3D11ShaderReflection")):
        return "D3DCompiler"
    if name in ("ID3D11Debug", "ID3D11InfoQueue"):
        return "Direct3D 11 debug layer"
    if name.startswith("ID3D11DeviceContext") or name == "ID3D11CommandList":
        return "Direct3D 11 context"
    if name.startswith("ID3D11Device") or (header.startswith("d3d11") and not name):
        return "Direct3D 11 device"
    if header.startswith("d3d11"):
        return "Direct3D 11 resources, views, states and shaders"
    return "Win32 system"


FAMILY_ORDER = ["Win32 windowing", "Win32 files", "Win32 threads and synchronisation", "Win32 modules",
                "Win32 strings and errors", "Win32 system", "MSVC run time", "COM and WIC", "XInput", "DXGI",
                "Direct3D 11 device", "Direct3D 11 context", "Direct3D 11 resources, views, states and shaders",
                "Direct3D 11 debug layer", "D3DCompiler", "DirectXMath and DirectXCollision", "Texture loaders"]


def preprocessed_headers(generated):
    """The layer's headers after the preprocessor, as (header, text) pieces; `generated` is the
    build's folder of headers written at configure time (the error-code table's)."""
    headers = []
    for folder, _, files in os.walk(INCLUDE):
        for name in sorted(files):
            if name.endswith(".h"):
                headers.append(os.path.relpath(os.path.join(folder, name), INCLUDE))
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as unit:
        for header in sorted(headers):
            unit.write('#include "%s"\n' % header)
        unit_path = unit.name
    try:
        text = subprocess.run(["c++", "-std=c++17", "-E", "-I", INCLUDE, "-I", generated, unit_path], check=True,
                              capture_output=True, text=True).stdout
    finally:
        os.unlink(unit_path)
    pieces = defaultdict(list)
    current = None
    for line in text.splitlines():
        marker = re.match(r'# \d+ "([^"]+)"', line)
        if marker:
            path = os.path.realpath(marker.group(1))
            current = os.path.relpath(path, INCLUDE) if path.startswith(INCLUDE + os.sep) else None
            continue
        if current:
            pieces[current].append(line)
    return {header: "\n".join(lines) for header, lines in pieces.items()}


def matching_brace(text, open_at):
    depth = 0
    for index in range(open_at, len(text)):
        if text[index] == "{":
            depth += 1
        elif text[index] == "}":
            depth -= 1
            if depth == 0:
                return index
    return len(text) - 1


FUNCTION_NAME = re.compile(r"(?:^|[\s\*&:])(~?[A-Za-z_]\w*)\s*\($")


def name_before_parameters(statement):
    """The name of the function a statement declares, or None."""
    head = statement.split("(")[0] + "("
    if re.search(r"\b(typedef|using|return|operator|static_assert|template)\b", head) or "=" in head:
        return None
    found = FUNCTION_NAME.search(head)
    if not found or found.group(1) in ("if", "for", "while", "switch", "sizeof", "decltype", "alignas",
                                       "__attribute__", "__declspec"):
        return None
    words = head[:found.start(1)].split()
    return found.group(1) if words else None


def declarations(header_texts):
    """Free functions and interface methods: (header, interface or None, name, inline?)."""
    found = []
    interfaces = {}
    for header, text in header_texts.items():
        scan(text, header, None, found, interfaces)
    return found, interfaces


def scan(text, header, namespace, found, interfaces):
    index, start = 0, 0
    while index < len(text):
        char = text[index]
        if char == ";":
            statement = " ".join(text[start:index].split())
            name = name_before_parameters(statement) if "(" in statement else None
            if name and not statement.startswith(("struct ", "class ")):
                found.append((header, None, qualified(namespace, name), False))
            start = index + 1
        elif char == "{":
            head = " ".join(text[start:index].split())
            close = matching_brace(text, index)
            body = text[index + 1:close]
            kind = re.match(r"(?:typedef\s+)?(namespace|struct|class|union|enum|extern)\b\s*(\w+)?", head)
            if kind and kind.group(1) == "namespace":
                scan(body, header, qualified(namespace, kind.group(2) or ""), found, interfaces)
            elif kind and kind.group(1) == "extern":
                scan(body, header, namespace, found, interfaces)
            elif kind and kind.group(1) in ("struct", "class") and kind.group(2):
                methods = re.findall(r"virtual[^;{}]*?\b(\w+)\s*\([^;{}]*\)\s*(?:const\s*)?=\s*0\s*;", body)
                if methods:
                    base = re.search(r":\s*(?:public\s+)?(\w+)", head[len(kind.group(0)):])
                    interfaces[kind.group(2)] = base.group(1) if base else None
                    for method in methods:
                        found.append((header, kind.group(2), method, False))
            elif "(" in head and not kind:
                name = name_before_parameters(head)
                if name:
                    found.append((header, None, qualified(namespace, name), True))
            index = close
            start = close + 1
            if text[start:start + 1] == ";":
                start += 1
                index = start
                continue
        index += 1


def qualified(namespace, name):
    return "%s::%s" % (namespace, name) if namespace else name


def read_sources(folder, suffixes):
    sources = {}
    for path, _, files in os.walk(folder):
        for name in files:
            if name.endswith(suffixes):
                full = os.path.join(path, name)
                with open(full, encoding="utf-8", errors="replace") as source:
                    sources[os.path.relpath(full, ROOT)] = source.read()
    return sources


def implementing_classes(sources, interfaces):
    """Interface name -> the classes of the layer whose bases (or the templates they alias) name it."""
    classes = defaultdict(set)
    bases = re.compile(r"\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*([^{;]*)\{|\busing\s+(\w+)\s*=\s*([^;]*);")
    named = re.compile(r"\bI[A-Z]\w*")
    for text in sources.values():
        for match in bases.finditer(text):
            owner, clause = (match.group(1), match.group(2)) if match.group(1) else (match.group(3), match.group(4))
            for interface in named.findall(clause):
                if interface in interfaces:
                    classes[interface].add(owner)
    # An interface is served wherever one derived from it is.
    changed = True
    while changed:
        changed = False
        for interface, base in interfaces.items():
            if base in interfaces and classes.get(interface) and not classes[base] >= classes[interface]:
                classes[base] |= classes[interface]
                changed = True
    return classes


DEFINITION = re.compile(r"((?:\w+(?:<[^<>;{}]*>)?::)*)(~?[A-Za-z_]\w*)\s*\(([^;{}]*)\)\s*"
                        r"(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:final\s*)?(?::[^;{}]*)?\{")


def definitions(sources):
    """Function name -> [(qualifier, body)] for every function the layer's sources define."""
    found = defaultdict(list)
    for text in sources.values():
        for match in DEFINITION.finditer(text):
            if match.group(2) in ("if", "for", "while", "switch", "catch", "return"):
                continue
            close = matching_brace(text, match.end() - 1)
            found[match.group(2)].append((match.group(1).rstrip(":"), text[match.end():close]))
    return found


def catalogue_formats(sources):
    """Message row name -> its format, from the debug layer's catalogue."""
    rows = {}
    for text in sources.values():
        for match in re.finditer(r'X\((\w+),\s*\w+,\s*\w+,\s*\w+,\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)', text):
            rows[match.group(1)] = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', match.group(2)))
    return rows


def named_limits(sources):
    """(interface, method) -> what the layer refuses with E_NOTIMPL in that call, from the debug
    layer's messages, which name the call they refuse."""
    formats = catalogue_formats(sources)
    limits = defaultdict(set)
    refusal = re.compile(r"fail\(\s*E_NOTIMPL\s*,\s*msg::(\w+)\s*,\s*(\w+)")
    for text in sources.values():
        constants = dict(re.findall(r"\b(k\w+)\s*=\s*\"(\w+::\w+)\"", text))
        for match in refusal.finditer(text):
            call = constants.get(match.group(2))
            message = formats.get(match.group(1))
            if not call or not message:
                continue
            message = re.sub(r"^%s:\s*", "", message)
            limits[tuple(call.split("::"))].add(re.sub(r"%[-+ #0-9.*]*[a-zA-Z]+", "…", message))
    return limits


def state_of(bodies):
    """The state a set of definitions gives a call, and the limits they name."""
    limits = []
    refused = None
    for body in bodies:
        statements = [s for s in body.split(";") if s.strip()]
        for code in REFUSALS:
            if len(statements) <= 2 and re.search(r"return\s+%s\b" % code, body):
                refused = code
        for message in re.finditer(r"fail\(\s*E_NOTIMPL\s*,\s*((?:\"(?:[^\"\\]|\\.)*\"\s*)+)", body):
            text = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', message.group(1)))
            limits.append(re.sub(r"%\w+:?\s*", "", text, count=1).strip())
    if refused and not limits:
        return "refused (%s)" % refused, []
    if limits:
        return "served, limited", sorted(set(limits))
    return "served", []


def calls_by_test(tests):
    """Test file -> the names it calls (an identifier followed by an opening parenthesis)."""
    return {path: set(re.findall(r"(\w+)\s*\(", text)) for path, text in tests.items()}


def tests_calling(tests, calls, name, interface):
    short = name.split("::")[-1]
    return sorted(path for path, called in calls.items()
                  if short in called and (interface is None or interface == "IUnknown" or interface in tests[path]))


def render(rows, sought_missing):
    lines = ["# What the layer covers", "",
             "Generated by `scripts/coverage.py` from the headers in `platform/include` and the tests in",
             "`tests/`; the test command fails when this page is stale. **served**: implemented as",
             "documented; **served, limited**: implemented, with the arguments named refused with",
             "`E_NOTIMPL`; **refused**: answers with the documented code for what cannot exist on this",
             "system; **not served**: an interface declared for programs that ask for it and fall back",
             "when `QueryInterface` answers `E_NOINTERFACE` (or `CoCreateInstance`",
             "`REGDB_E_CLASSNOTREG`), as on an older Windows or one without the component; **declared",
             "only**: declared, with no implementation; **not declared**: no header",
             "declares it; **the program's own**: what the program supplies (its entry point, the",
             "callbacks it hands the layer).", ""]
    by_family = defaultdict(list)
    for row in rows:
        by_family[row["family"]].append(row)
    lines += ["| family | calls | served | limited | refused | not served | declared only |",
              "|---|---|---|---|---|---|---|"]
    for family in FAMILY_ORDER:
        members = by_family.get(family, [])
        if not members:
            continue
        count = lambda state: sum(1 for row in members if row["state"].startswith(state))
        lines.append("| [%s](#%s) | %d | %d | %d | %d | %d | %d |" % (
            family, anchor(family), len(members), count("served") - count("served, limited"),
            count("served, limited"), count("refused"), count("not served"), count("declared only")))
    lines.append("")
    if sought_missing:
        lines += ["Not declared, though programs look for them: %s." % ", ".join(
            "`%s`" % name for name in sought_missing), ""]
    for family in FAMILY_ORDER:
        members = by_family.get(family, [])
        if not members:
            continue
        lines += ["## %s" % family, "", "| header | interface | call | state | tests |", "|---|---|---|---|---|"]
        for row in sorted(members, key=lambda r: (r["header"], r["interface"] or "", r["name"])):
            state = row["state"]
            if row["limits"]:
                state += ": " + "; ".join(escape(limit) for limit in row["limits"])
            tests = ", ".join("`%s`" % os.path.basename(path) for path in row["tests"][:3])
            if len(row["tests"]) > 3:
                tests += " +%d" % (len(row["tests"]) - 3)
            lines.append("| %s | %s | `%s` | %s | %s |" % (row["header"], row["interface"] or "", row["name"], state,
                                                          tests or "none"))
        lines.append("")
    return "\n".join(lines)


def anchor(title):
    return re.sub(r"[^a-z0-9 -]", "", title.lower()).replace(" ", "-")


def escape(text):
    return text.replace("|", "\\|")


def build_page(generated):
    header_texts = preprocessed_headers(generated)
    found, interfaces = declarations(header_texts)
    sources = read_sources(os.path.join(ROOT, "platform"), (".cpp", ".h"))
    sources = {path: text for path, text in sources.items() if not path.startswith("platform/include/")}
    tests = read_sources(os.path.join(ROOT, "tests"), (".cpp", ".h", ".sh"))
    classes = implementing_classes(sources, interfaces)
    defined = definitions(sources)
    calls = calls_by_test(tests)
    # Names the headers define inline somewhere, though declared first without a body.
    inline_names = {name for _, interface, name, inline in found if inline and not interface}
    limited = named_limits(sources)

    rows, seen = [], set()
    for header, interface, name, inline in found:
        key = (interface, name)
        if key in seen:
            continue
        seen.add(key)
        short = name.split("::")[-1]
        if interface in PROGRAM_SUPPLIED or name in PROGRAM_SUPPLIED:
            state, limits = "the program's own", []
        elif interface:
            owners = classes.get(interface, set())
            if not owners:
                state, limits = "not served", []
            else:
                bodies = [body for qualifier, body in defined.get(short, [])
                          if re.sub(r"<.*", "", qualifier.split("::")[-1]) in owners]
                state, limits = state_of(bodies)
        elif inline or name in inline_names:
            state, limits = "served", []
        else:
            bodies = [body for qualifier, body in defined.get(short, []) if "::" not in qualifier or
                      qualifier == name.rsplit("::", 1)[0]]
            state, limits = state_of(bodies) if bodies else ("declared only", [])
        if limited.get((interface, short)) and state == "served":
            state, limits = "served, limited", sorted(limited[(interface, short)])
        rows.append({"family": family_of(header, interface), "header": header, "interface": interface,
                     "name": name, "state": state, "limits": limits,
                     "tests": tests_calling(tests, calls, name, interface)})
    declared = {row["name"].split("::")[-1] for row in rows}
    sought_missing = [name for name in SOUGHT if name not in declared]
    return render(rows, sought_missing) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="fail when docs/coverage.md differs")
    parser.add_argument("--output", default=OUTPUT, help="where to write the page")
    parser.add_argument("--generated", default=os.path.join(ROOT, "build", "platform", "generated_include"),
                        help="the build's folder of generated headers")
    arguments = parser.parse_args()
    page = build_page(arguments.generated)
    if arguments.check:
        try:
            with open(OUTPUT, encoding="utf-8") as committed:
                current = committed.read()
        except FileNotFoundError:
            current = ""
        if current != page:
            sys.stdout.writelines(difflib.unified_diff(current.splitlines(True), page.splitlines(True),
                                                       "docs/coverage.md", "generated"))
            print("docs/coverage.md is stale: run scripts/coverage.py and commit the result", file=sys.stderr)
            return 1
        return 0
    with open(arguments.output, "w", encoding="utf-8") as out:
        out.write(page)
    return 0


if __name__ == "__main__":
    sys.exit(main())
