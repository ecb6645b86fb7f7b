# The browser build: the same engine layer, game and window runner compiled with emcc into one
# page. Configured by scripts/web with emscripten's toolchain and WISP_WEB_PREFIX pointing at the
# libraries scripts/web-deps built from Debian's sources (SDL2, Bullet, SQLite) and the folder of
# links to the header-only ones. Tests, benchmarks and the linter are desktop programs.
if(NOT WISP_WEB_PREFIX)
  message(FATAL_ERROR "WISP_WEB_PREFIX is not set: run scripts/web, which builds the browser libraries first")
endif()

# Timed sequences hand control from one coroutine to the next with tail calls (every current
# mobile browser has them).
set(WISP_WEB_FLAGS -fwasm-exceptions -mtail-call)
# The browser's standard library has its coroutines under std::experimental, which clang 14 warns of.
set(WISP_WARNINGS -Wall -Wextra -Wno-deprecated-experimental-coroutine)

file(GLOB_RECURSE WISP_WEB_SOURCES CONFIGURE_DEPENDS src/*.cpp)
file(GLOB WISP_WEB_APP_SOURCES CONFIGURE_DEPENDS app/*.cpp)
list(FILTER WISP_WEB_APP_SOURCES EXCLUDE REGEX ".*/lint_main\\.cpp$")

add_library(wisp_web_deps INTERFACE)
target_include_directories(wisp_web_deps SYSTEM INTERFACE
  ${WISP_WEB_PREFIX}/headers ${WISP_WEB_PREFIX}/headers/stb ${WISP_WEB_PREFIX}/include
  ${WISP_WEB_PREFIX}/include/bullet ${WISP_WEB_PREFIX}/include/SDL2)
target_link_libraries(wisp_web_deps INTERFACE
  ${WISP_WEB_PREFIX}/lib/libBulletDynamics.a ${WISP_WEB_PREFIX}/lib/libBulletCollision.a
  ${WISP_WEB_PREFIX}/lib/libLinearMath.a ${WISP_WEB_PREFIX}/lib/libSDL2.a
  ${WISP_WEB_PREFIX}/lib/libsqlite3.a openal idbfs.js)
target_compile_definitions(wisp_web_deps INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL
  WISP_CONTENT_DIR="/content")

# The engine layer and the game, compiled once for the page and the stand-alone programs. Each
# file is compiled on its own with no precompiled header: the desktop builds precompile the common
# headers, and this build is where a file that does not include what it uses fails.
add_library(wisp_web_core OBJECT ${WISP_WEB_SOURCES})
target_include_directories(wisp_web_core PUBLIC src)
target_compile_options(wisp_web_core PRIVATE ${WISP_WEB_FLAGS} ${WISP_WARNINGS})
target_link_libraries(wisp_web_core PUBLIC wisp_web_deps)

add_executable(wisp_web ${WISP_WEB_APP_SOURCES})
set_target_properties(wisp_web PROPERTIES OUTPUT_NAME wisp SUFFIX .js)
target_include_directories(wisp_web PRIVATE app)
target_compile_options(wisp_web PRIVATE ${WISP_WEB_FLAGS} ${WISP_WARNINGS})
target_link_libraries(wisp_web PRIVATE wisp_web_core)
target_link_options(wisp_web PRIVATE ${WISP_WEB_FLAGS}
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']"
  "--preload-file=${CMAKE_SOURCE_DIR}/content@/content"
  "--preload-file=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "--preload-file=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")

# The packed content is made when the page links: a changed content file links it again.
file(GLOB_RECURSE WISP_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET wisp_web PROPERTY LINK_DEPENDS ${WISP_WEB_CONTENT})

# The physics stress scene for node, to compare with the native program (scripts/bench-web).
add_executable(wisp_physics_stress_web bench/standalone/physics_stress_main.cpp)
set_target_properties(wisp_physics_stress_web PROPERTIES OUTPUT_NAME physics_stress SUFFIX .js)
target_compile_options(wisp_physics_stress_web PRIVATE ${WISP_WEB_FLAGS} ${WISP_WARNINGS})
target_link_libraries(wisp_physics_stress_web PRIVATE wisp_web_core)
target_link_options(wisp_physics_stress_web PRIVATE ${WISP_WEB_FLAGS} -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node)

# The page around the canvas.
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
