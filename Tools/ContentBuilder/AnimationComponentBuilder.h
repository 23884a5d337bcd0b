#pragma once

// Content-builder description of the Animation component: the keys of
// ReadAnimationComponentFields (AnimationObjectBuilders.h). A state is made
// for every clip of "clips"; "clip", the one played automatically, belongs
// in that list too.
void RegisterAnimationComponentBuilder();
