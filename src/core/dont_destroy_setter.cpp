/*
 * Keeps the object of the first component to start alive across scene loads and destroys the
 * objects of later ones. g_instance records which component that is.
 */
#include "core/dont_destroy_setter.h"

#include "engine/engine.h"
#include "engine/run_on_load.h"

namespace brimvale {

namespace {
engine::Ref<DontDestroySetter> g_instance;
}

DontDestroySetter* DontDestroySetter::instance() { return g_instance.get(); }
void DontDestroySetter::ResetStatics() { g_instance.reset(); }

void DontDestroySetter::OnStart() {
  if (g_instance && g_instance.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  g_instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void DontDestroySetter::OnDestroy() {
  // A duplicate removed by OnStart also ends here and must not clear the survivor's reference.
  if (g_instance.get() == this) g_instance.reset();
}

}  // namespace brimvale

ENGINE_STATIC_RESET("DontDestroySetter", brimvale::DontDestroySetter::ResetStatics)
