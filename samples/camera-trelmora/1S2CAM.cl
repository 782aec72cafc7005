SIBRA Photo-finish - Chronometrage electrique
samedi 14 juin 2025   Stade Municipal

Meeting regional d'athletisme





100m CAM Serie 2

Distance :             100 m           Vitesse du vent : -0.4

Départ             14:08:31.040
Rang  Cou   Dos Prénom           Nom             Club                       Temps
-------------------------------------------------------------------------------------
  1  4    106 LOIC             MOREAU         AC LYON                    10.97 *
  2  3    105 GAEL             ROUX           US CRETEIL                 11.05
      5   107 ANDRE            SIMON          STADE RENNAIS              DQ

                    Chronometrage SIBRA - Resultats officieux
