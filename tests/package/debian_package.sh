#!/usr/bin/env bash
# debian_package.sh <source dir> <scratch dir>: makes the Debian packages with CPack from a build
# of its own configured for /usr, checks their names, dependencies and the shared library's SONAME and exports,
# unpacks both into a scratch root (as dpkg would install them, without a chroot), then builds
# the triangle example against that root three ways - with CMake, with a plain compiler line and
# pkg-config alone, and with Meson - and runs each on a virtual display with its pictures checked.
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
scratch="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch/debs" "$scratch/root"
# A package is made from a build configured for /usr, where it installs; only what the packages
# hold is built.
package_build="$scratch/package-build"
cmake -S "$source_dir" -B "$package_build" -G Ninja -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=Release \
  -DENGINE_BUILD_TESTS=OFF -DENGINE_BUILD_BENCHMARKS=OFF >"$scratch/configure.log" || { tail -n 20 "$scratch/configure.log"; exit 1; }
cmake --build "$package_build" --parallel "$(nproc)" >"$scratch/build.log" || { tail -n 30 "$scratch/build.log"; exit 1; }
(cd "$package_build" && cpack -G DEB -B "$scratch/debs" >"$scratch/cpack.log") || { tail -n 20 "$scratch/cpack.log"; exit 1; }
# Nothing of the build may serve the programs below: they must find all they run with in the
# unpacked packages.
find "$package_build" -name tessera-hlsl-front-end -type f -delete
version="$(sed -n 's/^Version: //p' "$package_build/platform/tessera.pc")"
architecture="$(dpkg --print-architecture)"
runtime="$scratch/debs/tessera_${version}_${architecture}.deb"
dev="$scratch/debs/tessera-dev_${version}_${architecture}.deb"
[ -f "$runtime" ] || fail "no $(basename "$runtime"): $(ls "$scratch/debs")"
[ -f "$dev" ] || fail "no $(basename "$dev")"

# The runtime package depends on what the library links; the development package on the runtime
# of the same version and on the headers the static libraries need.
runtime_depends="$(dpkg-deb -f "$runtime" Depends)"
dev_depends="$(dpkg-deb -f "$dev" Depends)"
for needed in libsdl2 libstdc++6 libopengl0; do
  grep -q "$needed" <<<"$runtime_depends" || fail "tessera does not depend on $needed: $runtime_depends"
done
for needed in "tessera (= $version)" libsdl2-dev glslang-dev libspirv-cross-c-shared-dev; do
  grep -qF "$needed" <<<"$dev_depends" || fail "tessera-dev does not depend on $needed: $dev_depends"
done
! dpkg-deb -c "$runtime" | grep 'include/' || fail "the runtime package carries headers"

dpkg-deb -c "$runtime" | grep -q 'libexec/tessera/tessera-hlsl-front-end' || fail "the runtime package has no HLSL front end"

dpkg-deb -x "$runtime" "$scratch/root"
dpkg-deb -x "$dev" "$scratch/root"
pc_file="$(find "$scratch/root" -name tessera.pc)"
[ -n "$pc_file" ] || fail "tessera-dev has no tessera.pc"
libdir="$(dirname "$(dirname "$pc_file")")"
library="$(readlink -f "$libdir/libtessera.so")"
soname="$(objdump -p "$library" | sed -n 's/^ *SONAME *//p')"
[ "$soname" = "libtessera.so.${version%.*}" ] || fail "SONAME is '$soname'"
# Only the Windows API leaves the library, none of the layer's own namespace.
exports="$(nm -DC --defined-only "$library")"
if grep -E ' platform::' <<<"$exports"; then
  fail "libtessera.so exports the layer's internals"
fi
grep -q ' D3D11CreateDevice(' <<<"$exports" || fail "libtessera.so does not export D3D11CreateDevice"

example="$source_dir/examples/triangle"
export PKG_CONFIG_PATH="$libdir/pkgconfig"
export LD_LIBRARY_PATH="$libdir"

# With CMake, as the README shows.
cmake -S "$example" -B "$scratch/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$scratch/root/usr" >"$scratch/cmake.log"
cmake --build "$scratch/cmake" >>"$scratch/cmake.log" || { tail -n 30 "$scratch/cmake.log"; exit 1; }

# With nothing but a compiler and pkg-config.
mkdir -p "$scratch/pkg-config"
# shellcheck disable=SC2046
c++ -std=c++17 -o "$scratch/pkg-config/triangle" "$example/triangle.cpp" $(pkg-config --cflags --libs tessera)
cp "$example/triangle.fx" "$scratch/pkg-config/"
readelf -d "$scratch/pkg-config/triangle" | grep -q "NEEDED.*\[$soname\]" || fail "the program does not load $soname"

# With Meson, through the same pkg-config file.
mkdir -p "$scratch/meson-source"
cp "$source_dir/tests/package/meson_project/meson.build" "$example/triangle.cpp" "$scratch/meson-source/"
meson setup "$scratch/meson" "$scratch/meson-source" >"$scratch/meson.log" || { tail -n 30 "$scratch/meson.log"; exit 1; }
meson compile -C "$scratch/meson" >>"$scratch/meson.log" || { tail -n 30 "$scratch/meson.log"; exit 1; }
cp "$example/triangle.fx" "$scratch/meson/"

# Programs on the shared library find the front end beside it. A statically linked one looks in
# /usr/libexec, where an installed package puts it: here the unpacked root stands in for /.
for way in cmake pkg-config meson; do
  echo "triangle built with $way:"
  front_end=()
  [ "$way" != cmake ] || front_end=(TESSERA_HLSL_FRONT_END="$scratch/root/usr/libexec/tessera/tessera-hlsl-front-end")
  env "${front_end[@]}" EXAMPLE_BIN_DIR="$scratch/$way" bash "$source_dir/tests/examples/run_example.sh" - "$example" triangle
done
