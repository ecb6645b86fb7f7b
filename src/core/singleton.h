// The single-instance base of the global managers. get() returns the one instance of T: the
// stored one while its object lives, else the first active T among the loaded objects, else a new
// object named "<T> (Singleton)" carrying a new T. Duplicates are neither reported nor destroyed.
#pragma once

#include <mutex>
#include <string>

#include "platform/reflect/type_of.h"
#include "platform/reflect/type_info.h"
#include "platform/scene/scene.h"

namespace wisp {

template <class T>
class Singleton : public Component {
 public:
  static T* get() {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (T* stored = m_Instance.get()) return stored;
    T* found = SceneManager::Get().FindObjectOfType<T>();
    if (!found) {
      Object& o = Object::Create(TypeName() + " (Singleton)");
      found = &o.AddComponent<T>();
    }
    m_Instance = found;
    return found;
  }

  // The stored instance without finding or creating one; null when there is none.
  static T* existing() { return m_Instance.get(); }

 protected:
  static void SetInstance(T* instance) {
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Instance = instance;
  }

 private:
  static std::string TypeName() {
    const TypeInfo* info = TypeOf<T>::info;
    return info ? info->name : "Singleton";
  }
  static inline Ref<T> m_Instance;
  static inline std::recursive_mutex m_Lock;
};

}  // namespace wisp
