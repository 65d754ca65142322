// The named widgets of a panel template. The component on the template's
// root lists its entries; each names a child object or one of its components:
//   {"type": "PanelContainer", "configArr": [
//     {"itemName": "StartBtn", "itemObj": {"ref": "Bottom/StartBtn", "component": "Button"}},
//     {"itemName": "TipAnchor", "itemObj": {"ref": "TipAnchor"}},
//     {"itemName": "Progress", "itemObj": {"ref": "Progress", "component": "RectTransform"}}]}
// Views look their widgets up by name with Get<T>.
#pragma once

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sl {

struct ContainerConfig {
  std::string itemName;
  Handle<Object> itemObj;  // a scene object or a component
};

class PanelContainer : public Component {
 public:
  std::vector<ContainerConfig> configArr;
  std::map<std::string, Handle<Object>> objDic;

  // Builds objDic from configArr; of two entries with one name the first wins.
  void PackDic();

  // The entry `name` as a T, or none with an error.
  template <typename T>
  T* Get(const std::string& name) const {
    Object* obj = Find(name);
    if (!obj) {
      Log::Error("the obj is not in dic ->" + name);
      return nullptr;
    }
    T* typed = dynamic_cast<T*>(obj);
    if (!typed) LogWrongType(name, typeid(T));
    return typed;
  }

  void Deserialize(const TemplateFields& fields) override;

 private:
  Object* Find(const std::string& name) const;
  static void LogWrongType(const std::string& name, const std::type_info& type);
};

}  // namespace sl
