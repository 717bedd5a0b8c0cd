# The libraries of src/, made from the table of layers (src/layers.txt).
#
# Every line of the table that names a folder under src/ (except the runner,
# src/app, built by the top-level CMakeLists.txt) is one static library:
#   src/platform            -> creak_platform
#   src/platform/X          -> creak_X (creak_platform_X when src/X exists too)
#   src/platform/{a,b,...}  -> creak_a, holding all the listed folders
#   src/X                   -> creak_X
# made of the .cpp files of its folders, linking the libraries of the
# folders the line names and, privately, the third-party libraries it names
# (CREAK_LIBRARY_<name> below). So a new engine module or game folder is its
# folder and its line in the table; the build writes its component
# registration (cmake/components.cmake) and the calls that register and
# install the engine's modules and register the game's folders
# (creak_write_entries).

# What a library name of the table links and includes.
if(CREAK_SDL_ON_DEMAND)
  # SDL is opened on first use (platform/app/sdl_library.cpp): its headers,
  # the switch that compiles those calls, and the dynamic loader.
  add_library(creak_sdl2_on_demand INTERFACE)
  target_include_directories(creak_sdl2_on_demand
                             INTERFACE $<TARGET_PROPERTY:PkgConfig::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(creak_sdl2_on_demand INTERFACE CREAK_SDL_ON_DEMAND)
  target_link_libraries(creak_sdl2_on_demand INTERFACE ${CMAKE_DL_LIBS})
  set(CREAK_LIBRARY_sdl2 creak_sdl2_on_demand)
else()
  set(CREAK_LIBRARY_sdl2 PkgConfig::SDL2)
endif()
set(CREAK_LIBRARY_json nlohmann_json::nlohmann_json)
# pugixml's static archive where Debian ships one: one shared library less
# to load at start.
find_library(CREAK_PUGIXML_ARCHIVE libpugixml.a)
if(CREAK_PUGIXML_ARCHIVE AND NOT TARGET pugixml_static_archive)
  add_library(pugixml_static_archive INTERFACE)
  target_include_directories(pugixml_static_archive
                             INTERFACE $<TARGET_PROPERTY:PkgConfig::PUGIXML,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(pugixml_static_archive INTERFACE ${CREAK_PUGIXML_ARCHIVE})
  set(CREAK_LIBRARY_pugixml pugixml_static_archive)
else()
  set(CREAK_LIBRARY_pugixml PkgConfig::PUGIXML)
endif()
set(CREAK_LIBRARY_bullet PkgConfig::BULLET)
set(CREAK_LIBRARY_recast ${RECAST_LIB} ${DETOUR_LIB} ${DETOUR_CROWD_LIB})
set(CREAK_LIBRARY_INCLUDE_recast ${RECAST_INCLUDE_DIR})
# OpenAL is opened when the first sound device opens (audio/openal_library.cpp):
# its headers, and the dynamic loader.
set(CREAK_LIBRARY_openal ${CMAKE_DL_LIBS})
set(CREAK_LIBRARY_INCLUDE_openal $<TARGET_PROPERTY:PkgConfig::OPENAL,INTERFACE_INCLUDE_DIRECTORIES>)
if(CREAK_SDL_ON_DEMAND)
  # GL is opened with its first call (render/gl_library.cpp), as SDL is.
  add_library(creak_gles_on_demand INTERFACE)
  target_include_directories(creak_gles_on_demand
                             INTERFACE $<TARGET_PROPERTY:PkgConfig::GLES,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(creak_gles_on_demand INTERFACE CREAK_GL_ON_DEMAND)
  target_link_libraries(creak_gles_on_demand INTERFACE ${CMAKE_DL_LIBS})
  set(CREAK_LIBRARY_gles creak_gles_on_demand)
else()
  set(CREAK_LIBRARY_gles PkgConfig::GLES PkgConfig::EGL)
endif()
set(CREAK_LIBRARY_INCLUDE_stb ${STB_INCLUDE_DIR})

# "src/platform/{core,app}" -> "platform/core;platform/app"
function(creak_expand_folders word out)
  string(REGEX REPLACE "^src/" "" word "${word}")
  if(word MATCHES "^(.*)/\\{(.*)\\}$")
    set(prefix ${CMAKE_MATCH_1})
    string(REPLACE "," ";" leaves "${CMAKE_MATCH_2}")
    set(dirs)
    foreach(leaf ${leaves})
      list(APPEND dirs ${prefix}/${leaf})
    endforeach()
  else()
    set(dirs ${word})
  endif()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# Reads the table: CREAK_LAYER_LINES holds one id per src/ line, in table
# order; CREAK_LAYER_<id>_DIRS, _USES (folders) and _LIBS (library names).
function(creak_read_layers table)
  file(STRINGS ${table} lines)
  set(ids)
  set(i 0)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    if(NOT line MATCHES "^src/")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" words "${line}")
    list(FILTER words EXCLUDE REGEX "^$")
    list(POP_FRONT words first)
    creak_expand_folders(${first} dirs)
    set(uses)
    set(libs)
    foreach(w ${words})
      if(w MATCHES "^src/")
        creak_expand_folders(${w} used)
        list(GET used 0 used)
        list(APPEND uses ${used})
      else()
        list(APPEND libs ${w})
      endif()
    endforeach()
    math(EXPR i "${i} + 1")
    list(APPEND ids ${i})
    set(CREAK_LAYER_${i}_DIRS ${dirs} PARENT_SCOPE)
    set(CREAK_LAYER_${i}_USES ${uses} PARENT_SCOPE)
    set(CREAK_LAYER_${i}_LIBS ${libs} PARENT_SCOPE)
  endforeach()
  set(CREAK_LAYER_LINES ${ids} PARENT_SCOPE)
endfunction()

# The library name of a folder under src/ ("platform/ads" -> creak_platform_ads).
function(creak_library_of dir out)
  get_filename_component(leaf ${dir} NAME)
  if(dir MATCHES "^platform/" AND EXISTS ${CMAKE_SOURCE_DIR}/src/${leaf})
    set(${out} creak_platform_${leaf} PARENT_SCOPE)
  else()
    set(${out} creak_${leaf} PARENT_SCOPE)
  endif()
endfunction()

# "platform/physics" -> "Physics"
function(creak_leaf_title dir out)
  get_filename_component(leaf ${dir} NAME)
  string(SUBSTRING ${leaf} 0 1 first)
  string(SUBSTRING ${leaf} 1 -1 rest)
  string(TOUPPER ${first} first)
  set(${out} "${first}${rest}" PARENT_SCOPE)
endfunction()

# Writes `path` with the text held by the variable `var`, only when the text
# changes, so nothing rebuilds for nothing.
function(creak_write_if_changed path var)
  set(text "${${var}}")
  set(old "")
  if(EXISTS ${path})
    file(READ ${path} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${path} "${text}")
  endif()
endfunction()

# The engine's and the game's entry points, in table order (from the bottom):
#   platform::RegisterModuleTypes and platform::InstallModules: every engine
#     module folder with a NAME_module.h (Register<Name>Types,
#     Install<Name>);
#   creak::RegisterGameTypes: every game folder's Register<Name>Types.
function(creak_write_entries)
  set(decl "")
  set(reg "")
  set(inst "")
  set(incl "")
  set(game_decl "")
  set(game_reg "")
  foreach(id ${CREAK_LAYER_LINES})
    foreach(dir ${CREAK_LAYER_${id}_DIRS})
      get_filename_component(leaf ${dir} NAME)
      creak_leaf_title(${dir} title)
      if(dir MATCHES "^platform/")
        if(EXISTS ${CMAKE_SOURCE_DIR}/src/${dir}/${leaf}_module.h)
          string(APPEND incl "#include \"${dir}/${leaf}_module.h\"\n")
          string(APPEND reg "  Register${title}Types(registry);\n")
          string(APPEND inst "  Install${title}(engine, options);\n")
        endif()
      elseif(NOT dir STREQUAL "platform" AND NOT dir STREQUAL "game" AND NOT dir STREQUAL "app")
        string(APPEND game_decl "void Register${title}Types(platform::TypeRegistry& registry);\n")
        string(APPEND game_reg "  Register${title}Types(registry);\n")
      endif()
    endforeach()
  endforeach()
  set(head "// Written by the build from src/layers.txt (cmake/layers.cmake): the\n")
  string(APPEND head "// modules and folders from the bottom up. Not kept by hand.\n\n")
  set(out ${CMAKE_BINARY_DIR}/components/platform_modules.cpp)
  string(CONCAT text "${head}${incl}#include \"platform/core/engine.h\"\n"
    "#include \"platform/core/type_registry.h\"\n\n"
    "namespace platform {\n\nvoid RegisterModuleTypes(TypeRegistry& registry) {\n" "${reg}" "}\n\n"
    "void InstallModules(Engine& engine, const PlatformOptions& options) {\n" "${inst}" "}\n\n"
    "}  // namespace platform\n")
  creak_write_if_changed(${out} text)
  set(CREAK_ENGINE_ENTRIES ${out} PARENT_SCOPE)
  set(out ${CMAKE_BINARY_DIR}/components/game_folders.cpp)
  string(CONCAT text "${head}#include \"game/game_types.h\"\n#include \"platform/core/type_registry.h\"\n\n"
    "namespace creak {\n\n" "${game_decl}" "\nvoid RegisterGameTypes(platform::TypeRegistry& registry) {\n"
    "${game_reg}" "}\n\n}  // namespace creak\n")
  creak_write_if_changed(${out} text)
  set(CREAK_GAME_ENTRIES ${out} PARENT_SCOPE)
endfunction()

# Makes every library of the table.
function(creak_libraries_from_table table)
  creak_read_layers(${table})
  creak_write_entries()
  set(engine_libs)
  set(game_libs)
  foreach(id ${CREAK_LAYER_LINES})
    list(GET CREAK_LAYER_${id}_DIRS 0 first)
    creak_library_of(${first} name)
    if(first MATCHES "^platform/")
      list(APPEND engine_libs ${name})
    elseif(NOT first MATCHES "^(platform|game|app)$")
      list(APPEND game_libs ${name})
    endif()
  endforeach()
  foreach(id ${CREAK_LAYER_LINES})
    set(dirs ${CREAK_LAYER_${id}_DIRS})
    list(GET dirs 0 first)
    if(first STREQUAL "app")
      continue()
    endif()
    creak_library_of(${first} name)
    set(deps)
    foreach(used ${CREAK_LAYER_${id}_USES})
      creak_library_of(${used} dep)
      list(APPEND deps ${dep})
    endforeach()
    set(private)
    set(includes)
    foreach(lib ${CREAK_LAYER_${id}_LIBS})
      if(NOT DEFINED CREAK_LIBRARY_${lib} AND NOT DEFINED CREAK_LIBRARY_INCLUDE_${lib})
        message(FATAL_ERROR "src/layers.txt: ${first} names the library ${lib}, which "
                            "cmake/layers.cmake does not know (CREAK_LIBRARY_${lib})")
      endif()
      list(APPEND private ${CREAK_LIBRARY_${lib}})
      list(APPEND includes ${CREAK_LIBRARY_INCLUDE_${lib}})
    endforeach()
    # The two assemblers also link every library of their side, since the
    # calls written for them reach every module or folder.
    set(extra)
    if(first STREQUAL "platform")
      set(extra ${CREAK_ENGINE_ENTRIES})
      list(APPEND deps ${engine_libs})
    elseif(first STREQUAL "game")
      set(extra ${CREAK_GAME_ENTRIES})
      list(APPEND deps ${game_libs})
    endif()
    creak_module(${name} DIRS ${dirs} DEPS ${deps} PRIVATE_DEPS ${private} SOURCES ${extra})
    if(includes)
      target_include_directories(${name} PRIVATE ${includes})
    endif()
  endforeach()
endfunction()
