OziExplorer Track Point File Version 2.1
WGS 84
Altitude is in Feet
Reserved 3
0,2,255,Morning walk,0,0,2,8421376
0
55.500000,37.500000,1,-777.0,,,
55.625000,37.750000,0,-777.0,,,
-1.250000,-2.500000,0,-777.0,,,
-1.500000,-3.000000,0,-777.0,,,
