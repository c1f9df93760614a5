#!/usr/bin/env bash
# build_outside_program.sh installed|subdirectory <build dir> <layer source> <outside project>
# <scratch dir>: configures the outside project against the layer (installed from the build into
# <scratch>/prefix, or added from its source with add_subdirectory), builds it and runs the
# program it makes, from the project's folder where its effect files are.
set -euo pipefail
mode="$1"
build_dir="$2"
layer_source="$3"
project_dir="$4"
scratch="$5"

rm -rf "$scratch"
mkdir -p "$scratch"
options=(-G Ninja)
command -v ccache >/dev/null && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
if [ "$mode" = installed ]; then
  cmake --install "$build_dir" --prefix "$scratch/prefix" >"$scratch/install.log"
  test -f "$scratch/prefix/lib/cmake/Tessera/TesseraConfig.cmake"
  test -f "$scratch/prefix/include/tessera/d3d11_1.h"
  options+=(-DCMAKE_PREFIX_PATH="$scratch/prefix")
else
  options+=(-DTESSERA_SOURCE_DIR="$layer_source")
fi
cmake -S "$project_dir" -B "$scratch/build" "${options[@]}" >"$scratch/configure.log"
cmake --build "$scratch/build" >"$scratch/build.log" || { tail -n 40 "$scratch/build.log"; exit 1; }
cd "$project_dir"
"$scratch/build/outside_program"
