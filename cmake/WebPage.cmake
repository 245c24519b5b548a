# The browser's page: thermae.js, thermae.wasm and thermae.data (the assets and the fonts the game
# draws with) beside index.html, in build-web/site/. One link, optimised for size and speed alike
# (-O2 on the sources, no debug information), so that a fresh build stays quick.

set(web_dir "${CMAKE_SOURCE_DIR}/src/web")
set(site_dir "${CMAKE_BINARY_DIR}/site")
set(THERMAE_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where DejaVu Sans is")

add_executable(thermae_web "${web_dir}/main.cpp")
target_link_libraries(thermae_web PRIVATE web)
set_target_properties(thermae_web PROPERTIES OUTPUT_NAME thermae SUFFIX ".js"
                                             RUNTIME_OUTPUT_DIRECTORY "${site_dir}")

set(font_files DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSans-Oblique.ttf DejaVuSans-BoldOblique.ttf)
set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
set(font_paths)
foreach(font ${font_files})
  if(NOT EXISTS "${THERMAE_FONT_DIR}/${font}")
    message(FATAL_ERROR "${THERMAE_FONT_DIR}/${font} is missing: run scripts/install-deps")
  endif()
  list(APPEND preload "SHELL:--preload-file ${THERMAE_FONT_DIR}/${font}@/fonts/${font}")
  list(APPEND font_paths "${THERMAE_FONT_DIR}/${font}")
endforeach()

target_link_options(thermae_web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_malloc,_free,_htons,_ntohs"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=callMain,FS,UTF8ToString"
  "SHELL:--js-library ${web_dir}/page/library_thermae.js"
  "SHELL:--pre-js ${web_dir}/page/page.js"
  ${preload})
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET thermae_web APPEND PROPERTY LINK_DEPENDS
             "${web_dir}/page/library_thermae.js" "${web_dir}/page/page.js" ${asset_files}
             ${font_paths})

configure_file("${web_dir}/page/index.html" "${site_dir}/index.html" COPYONLY)
