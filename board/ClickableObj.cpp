/*
 * Writes the object's name and the current tick count to the log on a pointer click or a button
 * call, and changes nothing else.
 */
#include "board/ClickableObj.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "util/TextFormat.h"

void ClickableObj::OnPointerClick(const engine::PointerEventData&) {
    engine::Debug::Log(TextFormat::Format("ClickableObj.OnPointerClick() {0}:{1}", name(), engine::Time::TickCount()));
}

void ClickableObj::OnClickThis() {
    engine::Debug::Log(TextFormat::Format("{1}.OnClickThis():{0}", name(), engine::Time::TickCount()));
}
