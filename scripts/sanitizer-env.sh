# shellcheck shell=bash
# Sourced by the scripts that run programs of the sanitizer build: exports the run-time options
# and preloads the GL driver. The driver is loaded and unloaded at run time (glvnd, SDL's EGL
# loader); once unloaded, what its globals still held looks leaked to LeakSanitizer. Loaded first,
# the libraries stay mapped to the end, so only real leaks are reported. A small quarantine (freed
# blocks ASan holds back to catch use after free) fills early; the default 256 MiB would fill
# over a long run and show as memory growth.
sanitizer_multiarch="$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)"
sanitizer_preload=()
for library in "/usr/lib/$sanitizer_multiarch/libEGL.so.1" "/usr/lib/$sanitizer_multiarch/libEGL_mesa.so.0" \
  "/usr/lib/$sanitizer_multiarch/libGLX_mesa.so.0" "/usr/lib/$sanitizer_multiarch/dri/swrast_dri.so"; do
  [ -e "$library" ] && sanitizer_preload+=("$library")
done
export ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0:quarantine_size_mb=1"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/soak/lsan.supp:print_suppressions=0"
export LD_PRELOAD="${sanitizer_preload[*]}"
