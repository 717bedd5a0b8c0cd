#include "platform/storage/preferences.h"

#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/value.h"
#include "platform/storage/storage.h"

namespace platform {

// File layout: {"KEY": {"int": 1}, "KEY2": {"float": 0.5}, "KEY3": {"text": "x"}}

Status Preferences::Open(const std::string& folder) {
  values_.clear();
  path_ = folder + "/prefs.json";
  if (!Storage::Exists(path_)) return Status::Ok();
  std::string text;
  Status s = Storage::ReadFile(path_, text);
  Value root;
  if (s.ok()) s = Value::ParseJson(text, root);
  if (s.ok() && !root.IsObject()) s = Status::Error("not a JSON object");
  if (!s.ok()) {
    std::error_code ec;
    std::filesystem::copy_file(path_, path_ + ".bad", std::filesystem::copy_options::overwrite_existing, ec);
    Log("Preferences file " + path_ + " unreadable (" + s.message() +
        "); starting empty, old file kept as prefs.json.bad");
    return Status::Ok();
  }
  for (const auto& [key, v] : root.AsObject()) {
    if (!v.IsObject() || v.Size() != 1) continue;
    const auto& [kind, val] = v.AsObject().front();
    if (kind == "int" && val.IsInt())
      values_[key] = static_cast<int>(val.AsInt());
    else if (kind == "float" && val.IsNumber())
      values_[key] = static_cast<float>(val.AsNumber());
    else if (kind == "text" && val.IsString())
      values_[key] = val.AsString();
  }
  return Status::Ok();
}

void Preferences::OpenInMemory() {
  values_.clear();
  path_.clear();
}

bool Preferences::HasKey(std::string_view key) const { return values_.count(key) > 0; }

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

Status Preferences::SetInt(const std::string& key, int value) {
  values_[key] = value;
  return Save();
}

Status Preferences::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  return Save();
}

Status Preferences::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  return Save();
}

Status Preferences::DeleteKey(const std::string& key) {
  if (values_.erase(key)) return Save();
  return Status::Ok();
}

Status Preferences::DeleteAll() {
  values_.clear();
  return Save();
}

Status Preferences::Save() {
  if (path_.empty()) return Status::Ok();
  Value root = Value::MakeObject();
  for (const auto& [key, entry] : values_) {
    Value v = Value::MakeObject();
    if (auto* i = std::get_if<int>(&entry))
      v.Set("int", *i);
    else if (auto* f = std::get_if<float>(&entry))
      v.Set("float", *f);
    else
      v.Set("text", std::get<std::string>(entry));
    root.Set(key, std::move(v));
  }
  Status s = Storage::WriteFileAtomic(path_, root.ToJson() + "\n");
  if (!s.ok()) Log("Preferences not saved: " + s.message());
  return s;
}

}  // namespace platform
