#pragma once
// The headless runner and the shared engine set-up of the `creak`
// executable. Output: one JSON line per dump, log line, sound, scene switch
// and ad event on `out`, each with the game time "t" of its frame.

#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/options.h"
#include "platform/core/engine.h"

namespace creak {

/// Registers all types, installs the platform, opens storage and
/// preferences and registers the scene names. False with `error` set when
/// the data folder cannot be used.
/// `width` x `height`: the screen in pixels. False also when the ad and
/// push settings file is refused.
bool SetupEngine(platform::Engine& engine, const RunOptions& options, bool headless, bool drawing,
                 std::string& error, int width = 1280, int height = 720);
/// One frame while the app is suspended under a shown ad: pointer events
/// are applied and the suspending surface ticks; the game does not step.
void SuspendedFrame(platform::Engine& engine, float dt);
/// The scene to start with when none is given.
std::string DefaultStartScene(const platform::Engine& engine);

/// Whether a headless run draws: with --draw, or when its script takes a
/// screenshot. Decided before the run starts; a run that does not draw gets
/// the null renderer and never loads a GL driver. No headless run opens a
/// sound device either way.
bool HeadlessRunDraws(const RunOptions& options, const std::vector<ScriptEvent>& script);

/// Whether a report line tells of a failure: an "error" line, or a log line
/// saying something failed, was refused or threw (counted by --soak).
bool IsErrorReport(const platform::Value& report);

/// Runs headless; returns the process exit status (0, or 2 for a refused
/// scene or script or, with --draw, when frames cannot be drawn, with the
/// reason on `err`).
int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err);

/// Opens the --record file with its header line; null (and a reason on
/// `err`) when it cannot be written.
std::unique_ptr<std::ofstream> OpenRecording(const RunOptions& options, std::ostream& err);
/// Appends one script line per input event applied in the frame at `t`.
void RecordFrame(std::ostream& record, double t, const std::vector<platform::InputEvent>& events);

/// Formats a game time for runner lines: up to 6 decimals, at least one.
std::string FormatTime(double t);
/// Dumps OBJECT_ID[.COMPONENT[.FIELD]]; false with `error` when the path
/// names nothing.
bool DumpPath(platform::Engine& engine, const std::string& path, platform::Value& out, std::string& error);
/// `dump *.TYPE[.FIELD]`: every active object that has a component TYPE.
constexpr const char* kEveryObject = "*.";
bool IsDumpOfEveryObject(const std::string& path);
/// One (path ID.TYPE[.FIELD], value) per active object with a TYPE, in
/// creation order; false with `error` for an unknown TYPE or FIELD.
bool DumpEveryObject(platform::Engine& engine, const std::string& path,
                     std::vector<std::pair<std::string, platform::Value>>& out, std::string& error);
/// Executes a click or call script event at once; a clear error when the
/// target is missing.
platform::Status ExecuteScriptAction(platform::Engine& engine, const ScriptEvent& e);

}  // namespace creak
