# Sourced by the browser build's scripts: what Debian's Emscripten 3.1.6 needs to run.
# Its tools load acorn and friends from Debian's node modules; node's built-in fetch breaks the JavaScript that
# emcc runs under node while it builds (configure checks, the file packager), so it stays off for the build.
export NODE_PATH=/usr/share/nodejs
export NODE_OPTIONS=--no-experimental-fetch
hh_web_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

hh_web_need_tools() {
    local tool
    for tool in emcc emcmake em++ emar node; do
        command -v "$tool" >/dev/null || { echo "$0: $tool not found; run scripts/deps web" >&2; exit 2; }
    done
}
