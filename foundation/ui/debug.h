// The game's debug-output facade: forwards to the engine only in development
// builds; release builds produce nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

class Debug {
public:
    static bool isDebugBuild();
    static bool IsEnable() { return isDebugBuild(); }

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // "{0}", "{1}", ... replaced by the arguments.
    static void LogFormat(std::string_view format, const std::vector<std::string>& args);
    static void LogWarningFormat(std::string_view format, const std::vector<std::string>& args);
    static void LogErrorFormat(std::string_view format, const std::vector<std::string>& args);
    static void Assert(bool condition, std::string_view message = {});
    // The engine has no debug renderer: lines go to the run trace ("debug").
    static void DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color = engine::Color::white(),
                         float duration = 0.0f, bool depthTest = true);
    static void DrawRay(engine::Vector3 start, engine::Vector3 dir, engine::Color color = engine::Color::white(),
                        float duration = 0.0f, bool depthTest = true);
};

// "{0}/{1}" style formatting: "{n}" is replaced by args[n]; "{{" and "}}" are
// braces; an index without an argument is kept as written.
std::string FormatIndexed(std::string_view format, const std::vector<std::string>& args);
