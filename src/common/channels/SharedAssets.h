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
#include "common/channels/AssetSet.h"
#include "common/channels/CallbackList.h"
#include "common/channels/ChannelRef.h"
#include "common/channels/EventChannel.h"
#include "common/channels/LocalChannel.h"
#include "common/channels/SharedConstant.h"
#include "common/channels/SharedList.h"
#include "common/channels/SharedVariable.h"
#include "common/channels/ValueRef.h"
