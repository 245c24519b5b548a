// The SDK's settings records: any text is refused with a reason or read; a record read is written
// and read again to the same record.
#include "engine/JsonText.h"
#include "fuzz/FuzzSupport.h"
#include "sdk/RemoteConfigSettings.h"
#include "sdk/VeltrixSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem;
  std::optional<nlohmann::json> json = engine::ParseJsonText(fuzz::Text(data, size), &problem);
  if (!json) {
    fuzz::Require(!problem.empty());
    return 0;
  }
  auto remote = RemoteConfigSettings::FromJson(*json);
  fuzz::Require(remote != nullptr);
  nlohmann::json written = remote->ToJson();
  fuzz::Require(RemoteConfigSettings::FromJson(written)->ToJson() == written);
  remote->SetDefault();
  auto settings = VeltrixSettings::FromJson(*json);
  fuzz::Require(settings != nullptr);
  (void)settings->HasValidSdkKey();
  return 0;
}
