# The game's scene-level suites: every test file in the folder joins one binary, labelled by area.
function(qm_game_tests name label)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/GameWiring.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE qm_game qm_test_support GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE QM_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  add_dependencies(${name} assets)
  # Parameter values stay out of the names (a struct prints as its bytes), so result lines stay short.
  gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES LABELS ${label}
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
