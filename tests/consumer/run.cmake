# Builds programs of a user's own against the library as README says, and
# runs them. Installed (the default): installs the build tree under
# WORK/prefix, checks the headers it put there, and builds the consumer
# project (C++) and one in C alone with find_package and CMAKE_PREFIX_PATH,
# and a C program with pkg-config. With TARN_SOURCE (the source tree): the
# consumer project with the library as its subdirectory. Either way the
# consumer's own headers must win over the library's inside, and on Linux
# the GoogleTest recipe of platform/README (PLATFORM_README) is built as it
# is written, and with its two libraries the other way round, and must run
# GoogleTest's main, and README's program (README) is built as it is written
# and run on sim. On Linux the programs run on sim. For Windows
# (TOOLCHAIN, the toolchain file, given) each must import only DLLs of the
# system, and they run under Wine in an X server of their own, in a Wine
# prefix of this test's. Arguments: BUILD, SOURCE, WORK, C and CXX (the
# compilers), FLAGS (extra compile and link flags: the sanitizers of a
# sanitized build) and C_LIBRARIES (what a C program's link adds at its
# end); HOST, the build's TARN_HOST (sim: no tarn::tarn to link); for
# Windows TOOLCHAIN and OBJDUMP.
# run(command...): it must end with status 0; what it wrote is in output.
function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nended with ${status}:\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

# What a program of the Windows build may import: DLLs that every Windows
# has, none of a compiler's runtime.
set(system_dlls kernel32.dll msvcrt.dll user32.dll gdi32.dll ddraw.dll advapi32.dll shell32.dll)
function(check_imports program)
  execute_process(COMMAND ${OBJDUMP} -p ${program} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
  string(REPLACE "DLL Name: " "" imports "${imports}")
  string(TOLOWER "${imports}" imports)
  set(foreign ${imports})
  list(REMOVE_ITEM foreign ${system_dlls})
  if(foreign OR NOT imports)
    message(FATAL_ERROR "${program} imports ${imports}: ${foreign} is no DLL of the system")
  endif()
endfunction()

function(run_program program)
  if(TOOLCHAIN)
    check_imports(${program})
    run(${CMAKE_CURRENT_LIST_DIR}/wine_in_xvfb.sh ${WORK}/wine ${program})
  else()
    run(${program})
  endif()
endfunction()

# code_block(text language out): the first block of that language in text.
function(code_block text language out)
  set(fence "```${language}\n")
  string(FIND "${text}" "${fence}" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "no ${language} block in the section")
  endif()
  string(LENGTH "${fence}" length)
  math(EXPR start "${start} + ${length}")
  string(SUBSTRING "${text}" ${start} -1 text)
  string(FIND "${text}" "```" end)
  string(SUBSTRING "${text}" 0 ${end} text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# section(file heading out): the file's text from the heading on.
function(section file heading out)
  file(READ ${file} text)
  string(FIND "${text}" "${heading}" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${file} has no section ${heading}")
  endif()
  string(SUBSTRING "${text}" ${start} -1 text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The recipe's test and its link line, as platform/README writes them, and
# the line with its two libraries the other way round; README's program.
function(write_recipe folder)
  section(${README} "## A program" program)
  code_block("${program}" c program)
  file(WRITE ${folder}/readme.c "${program}")
  section(${PLATFORM_README} "## Running a program headless on sim" readme)
  code_block("${readme}" cpp test)
  code_block("${readme}" cmake link)
  string(REGEX REPLACE "PRIVATE ([^ )]+) ([^ )]+)\\)" "PRIVATE \\2 \\1)" reversed "${link}")
  if(reversed STREQUAL link)
    message(FATAL_ERROR "the recipe's link line names no two libraries: ${link}")
  endif()
  string(REPLACE "my_program_test " "my_program_test_reversed " reversed "${reversed}")
  file(WRITE ${folder}/my_program_test.cpp "${test}")
  file(WRITE ${folder}/link.cmake "${link}")
  file(WRITE ${folder}/link_reversed.cmake "${reversed}")
endfunction()

# run_test(program test): a test program runs GoogleTest's main: it lists
# its one test, and runs it. run_recipe(build): those of the consumer's build.
function(run_test program test)
  run(${program} --gtest_list_tests)
  string(REPLACE "." "\\.\n  " listed "${test}")
  if(NOT output MATCHES "${listed}")
    message(FATAL_ERROR "${program} --gtest_list_tests does not list ${test}:\n${output}")
  endif()
  run(${program})
  if(NOT output MATCHES "\\[  PASSED  \\] 1 test")
    message(FATAL_ERROR "${program} did not run ${test}:\n${output}")
  endif()
endfunction()
function(run_recipe build)
  run_test(${build}/my_program_test MyProgram.EndsOnEscape)
  run_test(${build}/my_program_test_reversed MyProgram.EndsOnEscape)
  run(${build}/readme_on_sim)
  if(NOT HOST STREQUAL "sim")
    run_test(${build}/test_on_tarn OnTarn.MakesAFrame)
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(NOT TOOLCHAIN)
  write_recipe(${WORK}/recipe)
  set(recipe -DRECIPE=${WORK}/recipe)
endif()
if(TOOLCHAIN)
  set(configure -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
else()
  set(configure -DCMAKE_C_COMPILER=${C} -DCMAKE_CXX_COMPILER=${CXX})
endif()

if(TARN_SOURCE)
  # The library as the project's subdirectory.
  run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -DTARN_SOURCE=${TARN_SOURCE} -DTARN_HOST=${HOST} ${configure}
    ${recipe} "-DCMAKE_C_FLAGS=${FLAGS}" "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
  run(${CMAKE_COMMAND} --build ${WORK}/build)
  if(TOOLCHAIN)
    run_program(${WORK}/build/consumer_in_windows.exe)
  else()
    run_program(${WORK}/build/consumer_on_sim)
    run_recipe(${WORK}/build)
  endif()
  return()
endif()

run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix)

# Only what users include is installed: no header of the library's inside.
file(GLOB installed RELATIVE ${WORK}/prefix/include ${WORK}/prefix/include/*
  ${WORK}/prefix/include/tarn/*)
list(SORT installed)
if(TOOLCHAIN)
  set(expected tarn tarn/platform.h tarn/tarn.h)
else()
  set(expected tarn tarn/directdraw.h tarn/platform.h tarn/sim.h tarn/tarn.h tarn/win32.h)
endif()
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed headers: ${installed}\nexpected: ${expected}")
endif()

# The projects, configured as README says.
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -DCMAKE_PREFIX_PATH=${WORK}/prefix ${configure}
  ${recipe} "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK}/build)
if(C_LIBRARIES)
  list(APPEND configure "-DCMAKE_C_STANDARD_LIBRARIES=${C_LIBRARIES}")
endif()
run(${CMAKE_COMMAND} -S ${SOURCE}/c -B ${WORK}/build-c -DCMAKE_PREFIX_PATH=${WORK}/prefix ${configure}
  "-DCMAKE_C_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK}/build-c)

# With pkg-config: tarn-sim-main on Linux, tarn in the Windows build.
file(GLOB pc_dir LIST_DIRECTORIES true ${WORK}/prefix/lib*/pkgconfig ${WORK}/prefix/lib/*/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
if(TOOLCHAIN)
  set(pc_library tarn)
  set(pc_flags -DCONSUMER_IN_WINDOWS)
  set(suffix .exe)
else()
  set(pc_library tarn-sim-main)
endif()
execute_process(COMMAND pkg-config --cflags --libs ${pc_library} OUTPUT_VARIABLE pc
  RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pkg-config knows no ${pc_library} in ${pc_dir}")
endif()
separate_arguments(pc)
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
separate_arguments(libraries UNIX_COMMAND "${C_LIBRARIES}")
run(${C} ${flags} ${pc_flags} ${SOURCE}/consumer.c ${pc} ${libraries} -o ${WORK}/consumer_c${suffix})

if(TOOLCHAIN)
  set(programs build/consumer_in_windows build-c/consumer_c_in_windows consumer_c)
else()
  set(programs build/consumer_on_sim build-c/consumer_c_on_sim consumer_c)
endif()
foreach(program ${programs})
  run_program(${WORK}/${program}${suffix})
endforeach()
if(NOT TOOLCHAIN)
  run_recipe(${WORK}/build)
endif()
