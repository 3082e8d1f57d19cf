# The browser page: the program as haulhero.html with its .js, .wasm and the assets packed in haulhero.data.
add_executable(haulhero ${PROJECT_SOURCE_DIR}/src/app/WebMain.cpp)
target_link_libraries(haulhero PRIVATE app hh_warnings)
set_target_properties(haulhero PROPERTIES SUFFIX ".html")
set(page_shell ${CMAKE_CURRENT_LIST_DIR}/shell.html)
set(page_script ${CMAKE_CURRENT_LIST_DIR}/pre.js)
set(page_functions ${CMAKE_CURRENT_LIST_DIR}/library-functions.json)
target_link_options(haulhero PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
    -sENVIRONMENT=web -sMINIFY_HTML=0
    # SDL's Web Audio code calls library functions of Emscripten's that a link includes only when asked (their
    # names start with '$', so they sit in a file rather than on a shell's command line).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page_functions}
    --shell-file ${page_shell} --pre-js ${page_script}
    --preload-file ${CMAKE_BINARY_DIR}/bin/assets@/assets)
set_property(TARGET haulhero APPEND PROPERTY LINK_DEPENDS ${page_shell} ${page_script} ${page_functions})
