# The game's folders, lowest first. A folder's library may use the libraries
# listed as its DEPS (and theirs); nothing else. `common` is the vocabulary that
# every subsystem shares: scene ids and data packs, the player's form and stats,
# the collision, damage and ride contracts, the save backend's interface.
set(POM_GAME_LAYERS
  "common|engine"
  "foundation|common engine"
  "data|foundation"
  "stage|data"
  "player|stage"
  "actions|player"
  "enemies|actions"
  "menus|stage"
  "minigames|menus"
)

# Splits a "folder|deps" entry into its folder and its list of folders.
macro(pom_split_layer entry folder_var deps_var)
  string(REPLACE "|" ";" _parts "${entry}")
  list(GET _parts 0 ${folder_var})
  list(GET _parts 1 ${deps_var})
  string(REPLACE " " ";" ${deps_var} "${${deps_var}}")
endmacro()

function(pom_game_layers)
  set(all_libs "")
  foreach(entry IN LISTS POM_GAME_LAYERS)
    pom_split_layer("${entry}" folder deps)
    set(dep_targets "")
    foreach(d IN LISTS deps)
      if(d STREQUAL "engine")
        list(APPEND dep_targets pom_engine nlohmann_json::nlohmann_json)
      else()
        list(APPEND dep_targets pom_${d})
      endif()
    endforeach()
    pom_module(pom_${folder} ${folder} DEPS ${dep_targets} TEST_DEPS pom_game)
    list(APPEND all_libs pom_${folder})
  endforeach()
  set(POM_GAME_LIBRARIES ${all_libs} PARENT_SCOPE)
endfunction()
