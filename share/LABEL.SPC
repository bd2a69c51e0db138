; QUILLON address label: laid out on every label of a sheet when the card
; manager prints its list as labels. The label is as wide as the label
; format's width less one column (25 columns on the narrowest shipped
; sheet) and as high as its height; what passes its edge is cut.
$P0,1(CARD2:COMPANY)
$P0,2(CARD2:CONTACT)
$P0,3(CARD2:STREET)
$P0,4(CARD2:CITY:11)
$P12,4(CARD2:STATE)
$P15,4(CARD2:ZIPCODE)
