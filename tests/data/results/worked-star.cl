SIBRA Photo-finish                       Resultats officiels
12/06/2025                               Stade Municipal







100m CAM Serie 2 - Finale (A)

Distance :             100 m
Vitesse du vent : +1.3 m/s
Départ             14:32:05.120
Rang Cou    Dos Nom             Prénom           Club                      Temps
-------------------------------------------------------------------------------------
  1 4     305 BERNARD         Hugo             AC EXEMPLE                11.84*
    5      17 PETIT           Noe              STADE ESSAI               DQ
