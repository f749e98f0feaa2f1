# The Windows build: icon and version resources in orv.exe, and the install rules of the program's own
# files; scripts/windows/deploy.sh adds the libraries, Qt's plugins and translations, and the fonts.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)

set(ORV_ICO ${CMAKE_CURRENT_BINARY_DIR}/orv.ico)
set(pngs)
foreach(size 16 24 32 48 64 128 256)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icon-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${CMAKE_CURRENT_SOURCE_DIR}/orv.svg -o ${png}
    DEPENDS orv.svg VERBATIM)
  list(APPEND pngs ${png})
endforeach()
add_custom_command(OUTPUT ${ORV_ICO} COMMAND ${IMAGEMAGICK_CONVERT} ${pngs} ${ORV_ICO} DEPENDS ${pngs} VERBATIM)
add_custom_target(orv_ico DEPENDS ${ORV_ICO})

if(NOT ORV_BUILD_VERSION)
  set(ORV_BUILD_VERSION ${ORV_VERSION}) # cmake/Version.cmake: 1.0.0.<commits>, or a release's plain 1.0.0
endif()
# Windows wants four numbers: major, minor, patch and the build's own number.
set(ORV_VERSION_TEXT ${ORV_BUILD_VERSION})
string(REGEX MATCHALL "[0-9]+" version_numbers "${ORV_BUILD_VERSION}")
list(APPEND version_numbers 0 0 0 0)
list(SUBLIST version_numbers 0 4 version_numbers)
list(JOIN version_numbers "," ORV_VERSION_COMMAS)
configure_file(windows/orv.rc.in ${CMAKE_CURRENT_BINARY_DIR}/orv.rc @ONLY)
target_sources(orv PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/orv.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/orv.rc PROPERTIES OBJECT_DEPENDS ${ORV_ICO})
add_dependencies(orv orv_ico)
target_compile_options(orv PRIVATE $<$<COMPILE_LANGUAGE:RC>:-c65001>)
set_target_properties(orv PROPERTIES WIN32_EXECUTABLE ON)

install(TARGETS orv RUNTIME DESTINATION .)
install(FILES windows/qt.conf ${PROJECT_SOURCE_DIR}/docs/orv-help.html DESTINATION .)
install(FILES ${ORV_ICO} DESTINATION .)
