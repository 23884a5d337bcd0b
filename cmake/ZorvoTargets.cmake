# zorvo_add_library(NAME SOURCES file... [DEPENDS target...])
#   One static library per subsystem folder; includes are rooted at the repository top.
function(zorvo_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} Threads::Threads)
  zorvo_match_precompiled_headers(${name})
  target_precompile_headers(${name} REUSE_FROM ZorvoEngineHeaders)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL zorvo_fit_engine_headers ${name})")
endfunction()

# Sources whose std::string code, over the precompiled headers, meets GCC 12's
# false -Warray-bounds warning (paths from the top; a folder ends in "/").
set(ZORVO_GCC_WITHOUT_ENGINE_HEADERS
  Runtime/Bindings/SystemInfoBindings.cpp
  Tools/ContentBuilder/)

# Leaves out of the engine's precompiled headers the sources they cannot
# serve: C sources, sources compiled for other instruction sets (the header
# was compiled for the baseline) and those of the list above, and the
# libraries of a folder without libFuzzer's coverage (clang refuses a header
# compiled with it). Runs once the library's folder has given all its sources
# and options.
function(zorvo_fit_engine_headers name)
  get_target_property(sources ${name} SOURCES)
  get_target_property(folder ${name} SOURCE_DIR)
  get_directory_property(folder_options DIRECTORY "${folder}" COMPILE_OPTIONS)
  if("-fno-sanitize=fuzzer-no-link" IN_LIST folder_options)
    set_target_properties(${name} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
  endif()
  foreach(source IN LISTS sources)
    get_source_file_property(options "${source}" COMPILE_OPTIONS)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${folder}")
    file(RELATIVE_PATH from_top "${PROJECT_SOURCE_DIR}" "${path}")
    set(skip OFF)
    if(NOT source MATCHES "\\.cpp$" OR options MATCHES "(^|;)-m")
      set(skip ON)
    elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      foreach(listed IN LISTS ZORVO_GCC_WITHOUT_ENGINE_HEADERS)
        string(FIND "${from_top}" "${listed}" at)
        if(from_top STREQUAL listed OR (listed MATCHES "/$" AND at EQUAL 0))
          set(skip ON)
        endif()
      endforeach()
    endif()
    if(skip)
      set_source_files_properties("${source}" PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  zorvo_keep_clone_independent(${name})
endfunction()

# clang is given its precompiled headers as GCC is, by "-include X" (clang
# takes the X.pch beside X), instead of CMake's "-Xclang -include -Xclang X":
# ccache rewrites the first path relative to the clone and so hits in every
# clone, but not a path passed through -Xclang. A clone may so get a .pch
# that another clone compiled, naming that clone's headers: the .pch carries
# the headers it read and no timestamps, so it serves after that clone is gone.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include <PCH_HEADER>)
  set(CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -emit-pch -Xclang -fmodules-embed-all-files -Xclang -fno-pch-timestamp
      -include <PCH_HEADER> -x c++-header)
endif()

# Test and benchmark binaries compile their sources in batches, each batch one
# translation unit, over headers precompiled once for every binary of the kind:
# a cold build then parses GoogleTest's or Google Benchmark's headers once
# instead of once per file. A binary whose sources clash when batched sets its
# ZORVO_BATCHED property OFF after it is added.
function(zorvo_add_precompiled_headers name)
  cmake_parse_arguments(ARG "" "" "HEADERS;DEPENDS" ${ARGN})
  # The headers are compiled for a target with a source of its own.
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
  zorvo_match_precompiled_headers(${name})
  set_target_properties(${name} PROPERTIES
    CXX_COMPILER_LAUNCHER "${PROJECT_SOURCE_DIR}/cmake/fresh-precompiled-header;${CMAKE_CXX_COMPILER_LAUNCHER}")
  # clang stamps the header's modification times into it, which ccache
  # cannot key on.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${name} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()

# The scripting runtime's headers ask for _REENTRANT (a synonym of what glibc
# selects anyway); everything over the shared headers defines it, so that one
# precompiled form serves binaries with and without the runtime.
function(zorvo_match_precompiled_headers name)
  target_compile_definitions(${name} PRIVATE _REENTRANT)
endfunction()

# Test code compiles lighter than the code it tests: at -O1 with line tables
# only, a test file takes about half the time (most of it went on optimising
# and describing its many small functions), while the libraries under test keep
# the build's own options. Failures and sanitizer reports still name lines.
# Under clang's sanitizers a test file unoptimised takes half the time again
# (what the tests run is the libraries' code, optimised either way).
if(ZORVO_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(test_code_options "-O0;-g1")
else()
  set(test_code_options "-O1;-g1")
endif()
set(ZORVO_TEST_CODE_OPTIONS "${test_code_options}" CACHE STRING "Options of the test binaries' own sources")

# The standard headers most sources include: parsing them took about half
# of a typical library source's compile time. The engine libraries compile
# over them precompiled, the tests over them and GoogleTest's.
set(ZORVO_STANDARD_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <functional> <iterator> <limits> <map> <memory> <mutex> <set> <string> <utility> <vector>)
zorvo_add_precompiled_headers(ZorvoEngineHeaders HEADERS ${ZORVO_STANDARD_HEADERS})

zorvo_add_precompiled_headers(ZorvoTestHeaders
  HEADERS ${ZORVO_STANDARD_HEADERS} <gtest/gtest.h> <gmock/gmock.h>
  DEPENDS GTest::gtest GTest::gmock)
target_compile_options(ZorvoTestHeaders PRIVATE ${ZORVO_TEST_CODE_OPTIONS})
if(ZORVO_BENCHMARKS)
  zorvo_add_precompiled_headers(ZorvoBenchmarkHeaders
    HEADERS ${ZORVO_STANDARD_HEADERS} <benchmark/benchmark.h>
    DEPENDS benchmark::benchmark)
endif()

# ccache hashes the definitions of a compile that uses precompiled headers,
# so a binary given absolute paths of this clone by definitions would miss in
# every other clone; without them it still hits through the preprocessed
# source.
function(zorvo_keep_clone_independent name)
  get_target_property(definitions ${name} COMPILE_DEFINITIONS)
  string(FIND "${definitions}" "${PROJECT_SOURCE_DIR}" source_path)
  string(FIND "${definitions}" "${PROJECT_BINARY_DIR}" build_path)
  if(source_path GREATER -1 OR build_path GREATER -1)
    set_target_properties(${name} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# Replaces NAME's sources under the source tree by batches of eight, each a
# file in the build folder that includes them by their path from the top of
# the tree, so that every clone writes the same batches. Runs once the whole
# tree is read, when every binary's ZORVO_BATCHED is settled.
function(zorvo_write_batches name)
  get_target_property(batched ${name} ZORVO_BATCHED)
  if(NOT batched)
    return()
  endif()
  get_target_property(folder ${name} SOURCE_DIR)
  get_target_property(sources ${name} SOURCES)
  set(kept "")
  set(batchable "")
  foreach(source IN LISTS sources)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${folder}")
    # A source with definitions of its own keeps them by staying out.
    get_source_file_property(own_definitions "${path}" DIRECTORY "${folder}" COMPILE_DEFINITIONS)
    file(RELATIVE_PATH from_top "${PROJECT_SOURCE_DIR}" "${path}")
    string(FIND "${path}" "${PROJECT_BINARY_DIR}/" in_build)
    if(path MATCHES "\\.cpp$" AND NOT from_top MATCHES "^\\.\\./" AND NOT in_build EQUAL 0 AND NOT own_definitions)
      list(APPEND batchable "${from_top}")
    else()
      list(APPEND kept "${source}")
    endif()
  endforeach()
  list(LENGTH batchable count)
  set(first 0)
  while(first LESS count)
    list(SUBLIST batchable ${first} 8 members)
    list(TRANSFORM members PREPEND "#include \"")
    list(TRANSFORM members APPEND "\"\n")
    list(JOIN members "" content)
    set(batch "${PROJECT_BINARY_DIR}/Batches/${name}/batch${first}.cpp")
    file(CONFIGURE OUTPUT "${batch}" CONTENT "${content}" @ONLY)
    list(APPEND kept "${batch}")
    math(EXPR first "${first} + 8")
  endwhile()
  set_property(TARGET ${name} PROPERTY SOURCES ${kept})
endfunction()

# zorvo_compile_in_batches(NAME HEADERS): NAME's sources batched, over the
# precompiled headers of the HEADERS target unless its definitions name paths
# (checked once its folder has given them all).
function(zorvo_compile_in_batches name headers)
  set_target_properties(${name} PROPERTIES ZORVO_BATCHED ON)
  # A batch includes its sources as headers: their file-local types in the
  # classes of their tests are no fault there.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  zorvo_match_precompiled_headers(${name})
  target_precompile_headers(${name} REUSE_FROM ${headers})
  cmake_language(EVAL CODE "cmake_language(DEFER CALL zorvo_keep_clone_independent ${name})")
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\" CALL zorvo_write_batches ${name})")
endfunction()

# Test binaries' own sources: batched over GoogleTest's precompiled headers,
# with the test code options.
function(zorvo_compile_test_code name)
  target_compile_options(${name} PRIVATE ${ZORVO_TEST_CODE_OPTIONS})
  zorvo_compile_in_batches(${name} ZorvoTestHeaders)
endfunction()

# zorvo_add_test(NAME SOURCES file... [DEPENDS target...])
#   One GoogleTest binary per source folder, registered with CTest under its own name.
function(zorvo_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  zorvo_compile_test_code(${name})
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# zorvo_add_benchmark(NAME SOURCES file... [DEPENDS target...])
#   Google Benchmark binaries: built with everything else, run by hand. Each
#   prints the build type and optimisation flags it was built with.
function(zorvo_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/Benchmarks/BuildContext.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
  zorvo_compile_in_batches(${name} ZorvoBenchmarkHeaders)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  get_property(project_options DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY COMPILE_OPTIONS)
  set(code_options ${project_options})
  list(FILTER code_options INCLUDE REGEX "^-(O|m|f)")
  list(FILTER code_options EXCLUDE REGEX "^-f(macro|debug)-prefix-map")
  list(JOIN code_options " " code_options)
  string(STRIP "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}} ${code_options}" build_flags)
  # Libraries of the project measured here that add options of their own (the kernels' -O3).
  foreach(dependency ${ARG_DEPENDS})
    if(TARGET ${dependency})
      get_target_property(dependency_imported ${dependency} IMPORTED)
      get_target_property(dependency_options ${dependency} COMPILE_OPTIONS)
      if(NOT dependency_imported AND dependency_options)
        list(REMOVE_ITEM dependency_options ${project_options})
        if(dependency_options)
          list(JOIN dependency_options " " dependency_options)
          string(APPEND build_flags ", ${dependency}: ${dependency_options}")
        endif()
      endif()
    endif()
  endforeach()
  target_compile_definitions(${name} PRIVATE
    ZORVO_BUILD_TYPE="${CMAKE_BUILD_TYPE}" ZORVO_BUILD_FLAGS="${build_flags}")
endfunction()
