# The Windows program under wine, met as a Windows user meets it, beside the Linux program
# of the native build (its program and the checkers that read screenshots, windows and
# audio): LIFE_NATIVE_BUILD, by default the ci build that tools/test.sh makes first.
set(LIFE_NATIVE_BUILD ${PROJECT_SOURCE_DIR}/build/ci CACHE PATH
    "The Linux build whose program and e2e checkers the Windows e2e test uses")
set(native ${LIFE_NATIVE_BUILD})
add_test(NAME e2e_windows
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/windows.sh LIFE=$<TARGET_FILE:life>
                 LIFE_LAUNCHER=${PROJECT_SOURCE_DIR}/tools/wine-run.sh BUILD=${native}
                 CHECK=${native}/tests/e2e/life_frame_check
                 CLOSE=${native}/tests/e2e/life_close_window)
set_tests_properties(e2e_windows PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77
                                            RESOURCE_LOCK xvfb)

# The manifest that makes the window sharp on a scaled screen, in life.exe and well formed.
add_test(NAME windows_manifest
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/windows_manifest.sh $<TARGET_FILE:life>
                 ${PROJECT_SOURCE_DIR}/app/desktop/windows/life.manifest)
set_tests_properties(windows_manifest PROPERTIES LABELS unit)
