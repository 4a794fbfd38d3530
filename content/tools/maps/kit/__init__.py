"""The parts that every map is put together from. Each builds at the origin of the current frame and faces +z."""
