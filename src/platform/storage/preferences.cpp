/*
 * Holds preferences in two maps: values_ for entries it understands and kept_ for the rest, which
 * Save writes back as they were. Open fills both from the file, the getters read only values_, and
 * each setter updates memory first and then rewrites the whole file through Save. A file that
 * cannot be parsed sets off KeepUnreadable, whose outcome in unreadableNotKept_ decides whether
 * Save may write.
 */
#include "platform/storage/preferences.h"

#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/message_text.h"
#include "platform/core/number_check.h"
#include "platform/core/value.h"
#include "platform/storage/storage.h"

namespace platform {

// File layout: {"KEY": {"int": 1}, "KEY2": {"float": 0.5}, "KEY3": {"text": "x"}}

namespace {

// Names run from prefs.json.bad, then .bad.1, up to .bad.99.
constexpr int kMaxBadCopies = 100;

// The file a write to `path` should replace: `path` itself, or the end of
// its chain of symbolic links (relative links from their own folder).
std::string WriteTarget(const std::string& path) {
  namespace fs = std::filesystem;
  // Renaming onto a symbolic link replaces the link itself, so the atomic write has to be given
  // the final target.
  fs::path p = path;
  std::error_code ec;
  // The hop limit ends a chain of links that loops back on itself.
  for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
    fs::path link = fs::read_symlink(p, ec);
    if (ec) break;
    // A link /data/prefs.json to ../shared/p.json gives /data/../shared/p.json.
    p = link.is_absolute() ? link : p.parent_path() / link;
  }
  return p.string();
}

}  // namespace

Status Preferences::Open(const std::string& folder) {
  // All state from an earlier Open goes first, so that a reopened store does not mix two files.
  values_.clear();
  kept_.clear();
  unreadableNotKept_ = false;
  path_ = folder + "/prefs.json";
  {
    // A write that stopped before its rename leaves its temporary file.
    std::error_code ec;
    // The atomic write adds .tmp to the link's target, so the leftover lies beside the target and
    // not beside the link.
    std::string tmp = WriteTarget(path_) + ".tmp";
    // symlink_status does not follow links, so a link or a folder under this name is left alone.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(tmp, ec)))
      std::filesystem::remove(tmp, ec);
  }
  if (!Storage::Exists(path_)) return Status::Ok();
  std::string text;
  Status s = Storage::ReadFile(path_, text);
  Value root;
  if (s.ok()) s = Value::ParseJson(text, root);
  if (s.ok() && !root.IsObject()) s = Status::Error("not a JSON object");
  if (!s.ok()) {
    // Remembered for Save, which tries the copy again with the same reason.
    unreadableWhy_ = s.message();
    // The result is not needed here: the flag it sets holds back later writes, and the store still
    // opens empty.
    KeepUnreadable(unreadableWhy_);
    return Status::Ok();
  }
  for (auto& [key, v] : root.AsObject()) {
    bool taken = false;
    // An entry must have exactly one member; {"int": 1, "note": "x"} matches no kind and goes to
    // kept_.
    if (v.IsObject() && v.Size() == 1) {
      const auto& [kind, val] = v.AsObject().front();
      if (kind == "int" && val.IsInt()) {
        // 3000000000 is above 2147483647, so it is logged and kept rather than cut down to fit.
        if (auto i = Int32FromInteger(val.AsInt())) {
          values_[key] = *i;
          taken = true;
        } else {
          Log(engine_, "Preference " + QuoteForMessage(key) +
                           " refused: an integer beyond 32 bits; it reads as its default");
        }
      } else if (kind == "float" && val.IsNumber()) {
        if (auto f = FiniteFloat(val.AsNumber())) {
          values_[key] = *f;
          taken = true;
        } else {
          Log(engine_,
              "Preference " + QuoteForMessage(key) + " refused: not a finite float; it reads as its default");
        }
      } else if (kind == "text" && val.IsString()) {
        values_[key] = val.AsString();
        taken = true;
      }
    }
    // The branches above only copy out of v, so an entry not taken moves over whole.
    if (!taken) kept_[key] = std::move(v);
  }
  return Status::Ok();
}

// Looks for the first free .bad name and copies the file there, or stops early at an existing copy
// with the same bytes. Open calls it once, and Save calls it again while the flag is still set.
bool Preferences::KeepUnreadable(const std::string& why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string damaged;
  // If the file cannot even be read there is nothing to compare, so existing copies are passed
  // over and only a new copy counts.
  const bool readable = Storage::ReadFile(path_, damaged).ok();
  for (int n = 0; n < kMaxBadCopies; ++n) {
    std::string name = "prefs.json.bad" + (n == 0 ? std::string() : "." + std::to_string(n));
    std::string copy = fs::path(path_).parent_path().string() + "/" + name;
    // Checked without following links, so a dangling link also counts as a taken name.
    if (fs::exists(fs::symlink_status(copy, ec))) {
      // An earlier damaged file; the same one again (no write since) is kept already.
      std::string kept;
      if (readable && Storage::ReadFile(copy, kept).ok() && kept == damaged) {
        unreadableNotKept_ = false;
        Log(engine_, "Preferences file " + path_ + " unreadable (" + why +
                         "); starting empty, old file kept as " + name);
        return true;
      }
      continue;
    }
    fs::copy_file(path_, copy, fs::copy_options::none, ec);
    if (ec) {
      std::error_code ignored;
      fs::remove(copy, ignored);  // no half copy is left to pass for a kept one
    } else {
      unreadableNotKept_ = false;
      Log(engine_, "Preferences file " + path_ + " unreadable (" + why +
                       "); starting empty, old file kept as " + name);
      return true;
    }
    // Only a taken name moves on to the next number; a failed copy ends the search.
    break;
  }
  // Reached after a failed copy, with the reason in ec, or when all 100 names are taken, with ec
  // clear.
  unreadableNotKept_ = true;
  Log(engine_, "Preferences file " + path_ + " unreadable (" + why +
                   "); starting empty; it could not be copied aside" + (ec ? " (" + ec.message() + ")" : "") +
                   ", so preferences are not saved over it");
  return false;
}

void Preferences::OpenInMemory() {
  values_.clear();
  kept_.clear();
  // The empty path is what makes Save return Ok without writing.
  path_.clear();
  unreadableNotKept_ = false;
}

// Looks in values_ only, so an entry held in kept_ counts as absent.
bool Preferences::HasKey(std::string_view key) const { return values_.count(key) > 0; }

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  // No conversion between kinds: a key set with SetInt gives the default from GetFloat, and the
  // reverse.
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
  // Without this, a key that was held in kept_ would be written twice by Save.
  kept_.erase(key);
  values_[key] = value;
  return Save();
}

Status Preferences::SetFloat(const std::string& key, float value) {
  kept_.erase(key);
  values_[key] = value;
  return Save();
}

Status Preferences::SetString(const std::string& key, const std::string& value) {
  kept_.erase(key);
  values_[key] = value;
  return Save();
}

Status Preferences::DeleteKey(const std::string& key) {
  size_t erased = values_.erase(key) + kept_.erase(key);
  // A key found in neither map leaves the file unwritten.
  if (erased) return Save();
  return Status::Ok();
}

Status Preferences::DeleteAll() {
  values_.clear();
  kept_.clear();
  return Save();
}

Status Preferences::Save() {
  if (path_.empty()) return Status::Ok();
  // Each save retries the copy; once it succeeds the flag is cleared and the write below goes
  // ahead.
  if (unreadableNotKept_ && !KeepUnreadable(unreadableWhy_)) {
    Status s = Status::Error("not saved over the unreadable " + path_ + ", which could not be copied aside");
    Log(engine_, "Preferences not saved: " + s.message());
    return s;
  }
  // Keys are unique in both maps and never in both: members go in directly.
  Value root = Value::MakeObject();
  auto& members = root.AsObject();
  for (const auto& [key, entry] : values_) {
    Value v = Value::MakeObject();
    if (auto* i = std::get_if<int>(&entry))
      v.Set("int", *i);
    else if (auto* f = std::get_if<float>(&entry))
      v.Set("float", *f);
    else
      v.Set("text", std::get<std::string>(entry));
    members.emplace_back(key, std::move(v));
  }
  for (const auto& [key, v] : kept_) members.emplace_back(key, v);
  Status s = Storage::WriteFileAtomic(WriteTarget(path_), root.ToJson() + "\n");
  if (!s.ok()) Log(engine_, "Preferences not saved: " + s.message());
  return s;
}

}  // namespace platform
