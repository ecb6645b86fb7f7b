// A trigger zone's ShapeRenderer shows the zone while a level is authored; when the level plays
// the zone's own component hides it (every zone kind does, in its start step).
#pragma once

namespace wisp {

class Component;

void HideZoneShape(Component& zone);

}  // namespace wisp
