/*
 * Fills in a debug value's names and links, then hands it to the scene's DLog; without a DLog the
 * fields are still set but nothing is listed.
 */
#include "diag/DLogValue.h"

#include "diag/DLog.h"
#include "engine/GameObject.h"

void DLogValue::Register(const std::shared_ptr<DLogValue>& value, const std::string& _name) {
  if (!value) return;
  if (value->name.empty()) value->name = _name;
  if (DLog* log = DLog::Instance()) log->AddValue(value);
}

void DLogValue::RegisterAuto(const std::shared_ptr<DLogValue>& value, engine::Component& _this) {
  if (!value) return;
  // The registry's clean-up removes an automatic value once this link is empty.
  value->m_linkedComponent = &_this;
  value->m_isAuto = true;
  value->nameOfComponent = _this.gameObject().name();
  value->typeName = std::string(_this.TypeName());
  value->name = "Script:" + value->typeName + ", GameObject:" + value->nameOfComponent;
  if (DLog* log = DLog::Instance()) log->AddValue(value);
}

void DLogValue::Unregister(const std::shared_ptr<DLogValue>& value) {
  if (DLog* log = DLog::Instance()) log->RemoveValue(value);
}
