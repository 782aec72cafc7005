SIBRA Photo-finish - Chronometrage electrique
samedi 14 juin 2025   Stade Municipal

Meeting regional d'athletisme





100m CAM Serie 2

Distance :             100 m
Vitesse du vent : -0.4 m/s
Départ             14:08:31.040
Rang Cou    Dos Nom             Prénom           Club                      Temps
-------------------------------------------------------------------------------------
  1 4     106 MOREAU          LOIC             AC LYON                   10.97*
  2 3     105 ROUX            GAEL             US CRETEIL                11.05
    5     107 SIMON           ANDRE            STADE RENNAIS             DQ

                    Chronometrage SIBRA - Resultats officieux
