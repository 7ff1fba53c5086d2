# Shared build settings for every Crumbellia target.

add_library(crumb_options INTERFACE)
target_include_directories(crumb_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(crumb_options INTERFACE -Wall -Wextra -Wpedantic)
if(CRUMB_WERROR)
  target_compile_options(crumb_options INTERFACE -Werror)
endif()
# g++ 12 at -O3 warns falsely about overlapping copies inside std::string
# concatenation (-Wrestrict), and with link-time optimisation about reading
# past a short string's inline buffer (-Wstringop-overread); with warnings as
# errors they would stop release builds. The link takes them too: with
# link-time optimisation the code is compiled, and warned about, there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(crumb_options INTERFACE -Wno-restrict -Wno-stringop-overread)
  target_link_options(crumb_options INTERFACE -Wno-restrict -Wno-stringop-overread)
endif()
if(CRUMB_SANITIZE)
  target_compile_options(crumb_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1)
  target_link_options(crumb_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(crumb_options INTERFACE
  CRUMB_VERSION="${PROJECT_VERSION}"
  CRUMB_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# crumb_library(<name> DEPS <targets...>)
# One library from the .cpp files directly in the calling folder.
function(crumb_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC crumb_options ${ARG_DEPS})
endfunction()

# crumb_test(<name> SOURCES <files...> DEPS <targets...>)
# One GoogleTest executable, its cases registered with CTest one by one.
function(crumb_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE crumb_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    # One variable only: the discovery script splits a list at its semicolons.
    # Suites that open SDL video choose their driver themselves.
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()
