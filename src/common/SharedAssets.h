#pragma once
// Every shared variable and channel kind in one include, for scene data that creates and wires them.
//
// | kind                         | alias                                                                    |
// |------------------------------|--------------------------------------------------------------------------|
// | SharedVariable<T>            | BoolVariable IntVariable FloatVariable Vector2Variable Vector3Variable    |
// |                              | ObjectVariable (a weak Ref<GameObject>)                                  |
// | SharedConstant<T>            | BoolConstant FloatConstant                                               |
// | ValueRef<T> (field)          | IntValueRef FloatValueRef Vector3ValueRef ObjectValueRef                  |
// | EventChannel<Args...>        | VoidChannel IntChannel ObjectChannel (GameObject*) Vector2Channel         |
// | ChannelRef (field)           | names one VoidChannel; raising an empty one does nothing                 |
// | LocalChannel (component)     | a per-object parameterless channel                                       |
// | SharedList<T>                | ObjectList IntList TemplateList (const Prefab*)                          |
// | CallbackList<Args...> (field)| VoidCallbackList FloatCallbackList                                       |
// | AssetSet                     | owns the assets above by name: Create<T>(name, initial...), Find<T>(name)|
#include "common/AssetSet.h"
#include "common/CallbackList.h"
#include "common/ChannelRef.h"
#include "common/EventChannel.h"
#include "common/LocalChannel.h"
#include "common/SharedConstant.h"
#include "common/SharedList.h"
#include "common/SharedVariable.h"
#include "common/ValueRef.h"
