//--------------------------------------------------------------------------------------
// lighting.fxh: one directional light over an ambient term.
//--------------------------------------------------------------------------------------

float3 DiffuseLight( float3 normal, float3 toLight, float4 lightColour, float ambient )
{
    return ambient + saturate( dot( normal, toLight ) ) * lightColour.rgb;
}
