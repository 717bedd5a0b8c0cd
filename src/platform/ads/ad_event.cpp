/*
 * Builds a small report object for one ad event and emits it on the engine's report channel before
 * returning.
 */
#include "platform/ads/ad_event.h"

#include "platform/core/engine.h"
#include "platform/core/reports.h"
#include "platform/core/value.h"

namespace platform {

void ReportAdEvent(Engine& engine, std::string_view event, std::string_view unit) {
  Value report = Value::MakeObject();
  report.Set("ad", Value(event));
  if (!unit.empty()) report.Set("unit", Value(unit));
  engine.reports().Emit(report);
}

}  // namespace platform
