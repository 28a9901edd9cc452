# The Windows program: a windowed (GUI-subsystem) program, so no console opens with it, with
# the menu icons, the manifest that makes it aware of each screen's scale and the version in
# its resources. --help and --version still reach the console it was started from
# (platform::prepareProcess).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set_target_properties(life PROPERTIES WIN32_EXECUTABLE TRUE)

set(icon_pngs)
foreach(size IN LISTS LIFE_ICON_SIZES)
  list(APPEND icon_pngs ${CMAKE_CURRENT_SOURCE_DIR}/icons/${LIFE_APP_ID}-${size}.png)
endforeach()
set(LIFE_ICO ${CMAKE_CURRENT_BINARY_DIR}/life.ico)
add_custom_command(OUTPUT ${LIFE_ICO}
                   COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/windows/make_icon.py
                           ${LIFE_ICO} ${icon_pngs}
                   DEPENDS windows/make_icon.py ${icon_pngs} VERBATIM)
set(LIFE_MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/windows/life.manifest)
configure_file(windows/life.rc.in life.rc @ONLY)
target_sources(life PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/life.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/life.rc PROPERTIES OBJECT_DEPENDS
                            "${LIFE_ICO};${LIFE_MANIFEST}")

install(TARGETS life RUNTIME DESTINATION .)

# The catalogues beside life.exe, in share\locale as the zip and the installer lay them
# out, so the program in the build tree speaks the user's language as the installed one.
set(beside_program)
foreach(lang IN LISTS LIFE_LANGUAGES)
  set(catalogue ${CMAKE_BINARY_DIR}/app/share/locale/${lang}/LC_MESSAGES/life.mo)
  add_custom_command(OUTPUT ${catalogue}
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/share/locale/${lang}/LC_MESSAGES/life.mo ${catalogue}
                     DEPENDS ${CMAKE_BINARY_DIR}/share/locale/${lang}/LC_MESSAGES/life.mo VERBATIM)
  list(APPEND beside_program ${catalogue})
endforeach()
add_custom_target(life_catalogues_beside_program ALL DEPENDS ${beside_program})
add_dependencies(life_catalogues_beside_program life_catalogues)
