# Tests and benchmarks, included by the top-level CMakeLists.txt.
#
# tests/ mirrors src/: tests/platform/<module> holds the engine's tests,
# tests/app the runner's, every other folder a game folder's. The scenes,
# levels and engines they build come from one library under
# tests/support/scenarios/, shared with bench/:
#   creak_engine_scenarios  scenarios/engine/: engine types only; the engine's
#                           tests link this and the engine, never game code
#   creak_scenarios         scenarios/: the game's levels and fixtures
#   creak_game_test_main    the game's and the runner's test entry point:
#                           it adds the game's types to every test engine

if(CREAK_TESTS OR CREAK_BENCH)
  find_package(GTest REQUIRED)

  file(GLOB CREAK_ENGINE_SCENARIO_SRCS CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/tests/support/scenarios/engine/*.cpp)
  add_library(creak_engine_scenarios STATIC ${CREAK_ENGINE_SCENARIO_SRCS})
  target_include_directories(creak_engine_scenarios PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_options(creak_engine_scenarios PRIVATE ${CREAK_WARNINGS})
  target_link_libraries(creak_engine_scenarios PUBLIC creak_platform GTest::gtest)

  file(GLOB CREAK_SCENARIO_SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/scenarios/*.cpp)
  add_library(creak_scenarios STATIC ${CREAK_SCENARIO_SRCS})
  target_compile_options(creak_scenarios PRIVATE ${CREAK_WARNINGS})
  target_link_libraries(creak_scenarios PUBLIC creak_engine_scenarios creak_game)

  add_library(creak_game_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/game_test_main.cpp)
  target_compile_options(creak_game_test_main PRIVATE ${CREAK_WARNINGS})
  target_link_libraries(creak_game_test_main PUBLIC creak_scenarios GTest::gtest)
endif()

if(CREAK_TESTS)
  enable_testing()
  # gtest's TempDir() for every test: a folder of this build's own.
  set(CREAK_TEST_TMPDIR ${CMAKE_BINARY_DIR}/test-tmp/)
  file(MAKE_DIRECTORY ${CREAK_TEST_TMPDIR})
  include(GoogleTest)
  # Tests that start `creak` go through the same emulator as the tests
  # themselves when cross-built (CMAKE_CROSSCOMPILING_EMULATOR).
  set(CREAK_BINARY_COMMAND "$<TARGET_FILE:creak>")
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " _emulator)
    set(CREAK_BINARY_COMMAND "${_emulator} $<TARGET_FILE:creak>")
  endif()
  # One test executable per folder under tests/ that holds .cpp files, named
  # after the folder (tests/platform/render is test_platform_render).
  file(GLOB_RECURSE CREAK_TEST_SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
  set(CREAK_TEST_DIRS)
  foreach(f ${CREAK_TEST_SRCS})
    get_filename_component(d ${f} DIRECTORY)
    list(APPEND CREAK_TEST_DIRS ${d})
  endforeach()
  list(REMOVE_DUPLICATES CREAK_TEST_DIRS)
  foreach(d ${CREAK_TEST_DIRS})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${d})
    if(rel MATCHES "^support(/|$)")
      continue()
    endif()
    string(REPLACE "/" "_" tname "test_${rel}")
    file(GLOB tsrcs CONFIGURE_DEPENDS ${d}/*.cpp)
    add_executable(${tname} ${tsrcs})
    target_compile_options(${tname} PRIVATE ${CREAK_WARNINGS})
    target_include_directories(${tname} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${tname} PRIVATE CREAK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                               CREAK_BINARY="${CREAK_BINARY_COMMAND}")
    if(CMAKE_CROSSCOMPILING_EMULATOR)
      target_compile_definitions(${tname} PRIVATE CREAK_EMULATED=1)
    endif()
    if(CREAK_SDL_ON_DEMAND)
      target_compile_definitions(${tname} PRIVATE CREAK_SDL_ON_DEMAND=1)
    endif()
    if(rel MATCHES "^platform(/|$)")
      # The engine's tests see the engine alone: a use of game code fails to
      # link (and the layer check refuses a game header).
      target_link_libraries(${tname} PRIVATE creak_engine_scenarios creak_platform
                            GTest::gtest GTest::gtest_main GTest::gmock)
    else()
      # The runner's and the game's tests: the game as the runner plays it,
      # some of them through its headless runs or the `creak` binary.
      target_link_libraries(${tname} PRIVATE creak_game_test_main creak_scenarios creak_runner
                            GTest::gtest GTest::gmock)
      add_dependencies(${tname} creak)
    endif()
    # Tests run without a sound device, and Mesa's software rasteriser draws
    # on the calling thread, so a picture costs the same work on any machine.
    # Their scratch files go under the build's own folder, so two builds'
    # suites running at once (default and sanitize) never share a file.
    set(test_env "ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=0;TEST_TMPDIR=${CREAK_TEST_TMPDIR}${CREAK_TEST_SANITIZER_ENV}")
    if(CREAK_SANITIZE AND tname STREQUAL "test_platform_render")
      # Every test of the drawing module runs the software GL driver, whose
      # own leaks LeakSanitizer does not always match to the suppressions
      # (cmake/lsan-suppressions.txt): the drawing tests run without the
      # leak check, under AddressSanitizer and UBSan all the same. Leaks of
      # the drawing code itself still show in the runner's tests, whose
      # screenshots and headless runs go through it.
      string(APPEND test_env ";ASAN_OPTIONS=detect_leaks=0")
    endif()
    gtest_discover_tests(${tname} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                         DISCOVERY_TIMEOUT 60 TEST_LIST ${tname}_TESTS)
    # Each discovered test gets the environment above, set here as one
    # list: the discovery's own PROPERTIES take name/value pairs and keep
    # only the first variable of a list.
    # A suite whose name ends in "Long" (kill tests, pictures, playthroughs)
    # carries the label "long"; the emulated ARM64 run leaves those out.
    set(label_script ${CMAKE_CURRENT_BINARY_DIR}/${tname}_labels.cmake)
    file(WRITE ${label_script}
         "set(creak_test_env [==[${test_env}]==])\n"
         "foreach(t IN LISTS ${tname}_TESTS)\n"
         "  set_tests_properties(\"\${t}\" PROPERTIES ENVIRONMENT \"\${creak_test_env}\")\n"
         "  if(t MATCHES \"^([A-Za-z0-9_]+/)?[A-Za-z0-9_]*Long[.]\")\n"
         "    set_tests_properties(\"\${t}\" PROPERTIES LABELS long)\n"
         "  endif()\n"
         "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_script})
  endforeach()
  # The layers (src/layers.txt) against the includes of this build's own
  # compile database; and the check itself against a copy of the tree with
  # breaches planted.
  add_test(NAME check_layers COMMAND ${CMAKE_SOURCE_DIR}/tools/check-layers ${CMAKE_BINARY_DIR})
  add_test(NAME check_layers_breaches
           COMMAND ${CMAKE_SOURCE_DIR}/tests/tools/check_layers_breaches.py ${CMAKE_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR})
endif()

if(CREAK_BENCH)
  find_package(benchmark REQUIRED)
  file(GLOB CREAK_BENCH_SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  foreach(f ${CREAK_BENCH_SRCS})
    get_filename_component(n ${f} NAME_WE)
    add_executable(bench_${n} ${f})
    target_compile_options(bench_${n} PRIVATE ${CREAK_WARNINGS})
    target_link_libraries(bench_${n} PRIVATE creak_scenarios creak_runner benchmark::benchmark)
  endforeach()
  # The peer house played in a process of its own (start-up, frames, peak
  # memory), and the writer of its scene and walk for `creak --headless`.
  add_executable(creak-peer-house ${CMAKE_SOURCE_DIR}/bench/peer_house/creak_peer_house.cpp)
  target_compile_options(creak-peer-house PRIVATE ${CREAK_WARNINGS})
  target_compile_definitions(creak-peer-house PRIVATE CREAK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(creak-peer-house PRIVATE creak_scenarios creak_runner)
endif()
