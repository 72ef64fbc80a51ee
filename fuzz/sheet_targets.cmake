# SPDX-License-Identifier: GPL-3.0-or-later
# The spreadsheet readers (.xls, .xlsx), built again with the sanitizers from the sources of
# sheetfiles and sheetmodel. Run: fuzz_sheet_xls -max_total_time=60 DIR .../corpus/xls
pkg_check_modules(SHEET_GSF REQUIRED IMPORTED_TARGET libgsf-1)
pkg_check_modules(SHEET_XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(SHEET_ZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(SHEET_EXPAT REQUIRED IMPORTED_TARGET expat)
set(sheet_fuzz_sources)
foreach(lib_dir IN ITEMS sheetmodel:sheet/model sheetfiles:sheet/files)
  string(REPLACE ":" ";" pair ${lib_dir})
  list(GET pair 0 lib)
  list(GET pair 1 dir)
  get_target_property(lib_sources ${lib} SOURCES)
  list(TRANSFORM lib_sources PREPEND ${CMAKE_SOURCE_DIR}/${dir}/)
  list(APPEND sheet_fuzz_sources ${lib_sources})
endforeach()
add_library(sheet_fuzzing STATIC ${sheet_fuzz_sources})
target_compile_options(sheet_fuzzing PRIVATE -fsanitize=fuzzer-no-link,address,undefined -Wno-error)
target_link_libraries(sheet_fuzzing PUBLIC support Qt6::Core Qt6::Gui
    PkgConfig::SHEET_GSF PkgConfig::SHEET_XLSXWRITER PkgConfig::SHEET_ZIP PkgConfig::SHEET_EXPAT)

foreach(target IN ITEMS xls xlsx)
  add_executable(fuzz_sheet_${target} sheet_${target}.cpp)
  target_compile_options(fuzz_sheet_${target} PRIVATE ${fuzz_flags})
  target_link_options(fuzz_sheet_${target} PRIVATE ${fuzz_flags})
  target_link_libraries(fuzz_sheet_${target} PRIVATE sheet_fuzzing)
endforeach()
