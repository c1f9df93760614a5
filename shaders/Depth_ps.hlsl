// The shadow pass binds a depth target and no colour target: the rasterised depth is the
// result, so the pixel stage writes nothing.
void main()
{
}
